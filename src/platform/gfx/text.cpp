#include "platform/gfx/text.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/rect_transform.h"
#include "platform/gfx/render_context.h"

namespace {
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// Renders the text in white; the tint comes from the texture's colour modulation when drawn.
SDL_Surface* RenderLines(TTF_Font* font, const std::string& text, int wrapPixels, TextAnchor alignment) {
    TTF_SetFontWrappedAlign(font, Column(alignment) == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : Column(alignment) == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                           : TTF_WRAPPED_ALIGN_RIGHT);
    // One line that fits: a surface as tight as the glyphs (a wrapped one is as wide as the wrap
    // width, and every transparent pixel of it costs blending on the software renderer).
    int w = 0, h = 0;
    if (text.find('\n') == std::string::npos && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 &&
        (wrapPixels <= 0 || w <= wrapPixels))
        return TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, wrapPixels);
}

// Pixel size of a text without rasterising it.
void Measure(TTF_Font* font, const std::string& text, int wrapPixels, int* w, int* h) {
    *w = *h = 0;
    if (TTF_MeasureUTF8(font, "", 0, nullptr, nullptr) != 0) return;
    int lineHeight = TTF_FontLineSkip(font);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int lw = 0, lh = 0;
        TTF_SizeUTF8(font, line.c_str(), &lw, &lh);
        int lines = 1;
        if (wrapPixels > 0 && lw > wrapPixels) {
            // Count the wrapped lines by measuring greedily word by word.
            lines = 0;
            size_t pos = 0;
            while (pos < line.size()) {
                int extent = 0, count = 0;
                TTF_MeasureUTF8(font, line.c_str() + pos, wrapPixels, &extent, &count);
                if (count <= 0) break;
                // count is in characters: walk that many code points.
                size_t next = pos;
                for (int k = 0; k < count && next < line.size(); ++k) {
                    ++next;
                    while (next < line.size() && (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80) ++next;
                }
                if (next < line.size()) {
                    size_t space = line.rfind(' ', next);
                    if (space != std::string::npos && space > pos) next = space + 1;
                }
                ++lines;
                pos = next;
            }
            lw = wrapPixels;
        }
        *w = std::max(*w, lw);
        *h += lines * lineHeight;
        if (end == std::string::npos) break;
        start = end + 1;
    }
}
}  // namespace

size_t Utf8ByteOffset(const std::string& s, int index) {
    size_t i = 0;
    for (int k = 0; k < index && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

Text::~Text() {
    if (texture_ && RendererEpoch(static_cast<SDL_Renderer*>(textureOwner_)) == textureEpoch_)
        SDL_DestroyTexture(texture_);
}

Vec2 Text::PreferredSize() {
    TTF_Font* font = SharedFont(fontSize, fontStyle);
    if (!font) return {};
    int w, h;
    Measure(font, text, wrap ? static_cast<int>(rectTransform()->rect().width) : 0, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Rect Text::CharacterSpan(int from, int to) {
    const Rect r = rectTransform()->rect();
    // Measured where the glyphs were rasterised, so the span meets them at any window size.
    const float scale = drawScale_ > 0 ? drawScale_ : 1;
    TTF_Font* font = SharedFont(drawScale_ > 0 ? key_.pixelSize : fontSize, fontStyle);
    if (!font) return {r.x, r.y, 0, r.height};
    auto width = [&](int codePoints) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.substr(0, Utf8ByteOffset(text, codePoints)).c_str(), &w, &h);
        return w / scale;
    };
    const float total = width(1 << 30), h = TTF_FontHeight(font) / scale;
    const int col = Column(alignment), row = Row(alignment);
    const float x0 = col == 0 ? r.x : col == 1 ? r.x + (r.width - total) / 2 : r.xMax() - total;
    const float y = row == 0 ? r.yMax() - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
    const float a = x0 + width(from), b = to > from ? x0 + width(to) : a;
    return {a, y, b - a, h};
}

Rect Text::DrawExtent(const Rect& rect) const {
    if (drawScale_ <= 0 || text != key_.text) return {-1e9f, -1e9f, 2e9f, 2e9f};  // not drawn as it is yet
    float x0 = std::min(rect.x, drawn_.x), y0 = std::min(rect.y, drawn_.y);
    return {x0, y0, std::max(rect.xMax(), drawn_.xMax()) - x0, std::max(rect.yMax(), drawn_.yMax()) - y0};
}

void Text::Rasterise(RenderContext& ctx, const Key& key) {
    if (texture_ && RendererEpoch(static_cast<SDL_Renderer*>(textureOwner_)) == textureEpoch_)
        SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    key_ = key;
    texW_ = texH_ = 0;
    if (key.text.empty()) return;
    TTF_Font* font = SharedFont(key.pixelSize, key.style);
    if (!font) return;
    SDL_Surface* s = RenderLines(font, key.text, key.wrapPixels, key.alignment);
    if (!s) return;
    ++rasterCount_;
    texture_ = SDL_CreateTextureFromSurface(ctx.renderer, s);
    texW_ = s->w;
    texH_ = s->h;
    SDL_FreeSurface(s);
    if (texture_) {
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);  // between two steps of scale
    }
    textureOwner_ = ctx.renderer;
    textureEpoch_ = RendererEpoch(ctx.renderer);
}

void Text::Draw(RenderContext& ctx, const DrawItem& item) {
    if (text.empty()) return;
    // Glyphs are drawn near the pixel size they show at, so they stay sharp in any window. The
    // object's own scale counts in steps of a quarter octave: a panel that scales in rasterises its
    // texts twice or so, not on every frame of the tween.
    float worldScale = std::sqrt(std::fabs(item.world.a * item.world.d - item.world.b * item.world.c));
    if (worldScale <= 0) return;
    float scale = ctx.scale * std::exp2(std::round(std::log2(worldScale) * 4) / 4);
    drawScale_ = scale;
    Key key;
    key.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    key.wrapPixels = wrap ? std::max(1, static_cast<int>(std::lround(item.rect.width * scale))) : 0;
    key.style = fontStyle;
    key.alignment = alignment;
    bool stale = texture_ == nullptr || textureOwner_ != ctx.renderer || RendererEpoch(ctx.renderer) != textureEpoch_ ||
                 key.pixelSize != key_.pixelSize || key.wrapPixels != key_.wrapPixels || key.style != key_.style ||
                 key.alignment != key_.alignment || text != key_.text;
    if (stale) {
        if (texture_ && RendererEpoch(static_cast<SDL_Renderer*>(textureOwner_)) != textureEpoch_) texture_ = nullptr;
        key.text = text;
        Rasterise(ctx, key);
    }
    if (!texture_) return;
    float w = texW_ / scale, h = texH_ / scale;
    const Rect& r = item.rect;
    int col = Column(alignment), row = Row(alignment);
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) / 2 : r.xMax() - w;
    float y = row == 0 ? r.yMax() - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
    Color tint = ctx.Tint({color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a},
                          item.alpha);
    drawn_ = {x, y, w, h};
    ctx.DrawQuad(texture_, nullptr, item.world, drawn_, tint);
}
