#include "platform/gfx/text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gfx/rect_transform.h"
#include "platform/gfx/render_context.h"

namespace {
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// Renders the text in white: its alpha is the glyphs' coverage.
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

Text::~Text() { DropTextures(); }

void Text::DropTextures() {
    // A renderer that was closed took its textures with it: the epoch tells.
    bool alive = RendererEpoch(static_cast<SDL_Renderer*>(textureOwner_)) == textureEpoch_;
    for (Painted& p : painted_)
        if (alive && p.texture) SDL_DestroyTexture(p.texture);
    painted_.clear();
    LeavePool();
}

RendererCopies& Text::rendererCopies() {
    // Painting again is a pass over the kept glyphs, quick: the budget is small. Never destroyed,
    // as texts may outlive other statics.
    static RendererCopies* pool = new RendererCopies(8u << 20, 60);
    return *pool;
}

void Text::ReleaseCaches() {
    DropTextures();
    std::vector<uint8_t>().swap(coverage_);
    texW_ = texH_ = 0;
    key_ = Key{};
    drawScale_ = 0;
}

Vec2 Text::PreferredSize() { return Measured(wrap ? static_cast<int>(rectTransform()->rect().width) : 0); }

Vec2 Text::Measured(int wrapPixels) const {
    // Size fitters ask every frame: measured again only when the text or its font changes.
    if (measuredFor_.pixelSize > 0 && fontSize == measuredFor_.pixelSize && wrapPixels == measuredFor_.wrapPixels &&
        fontStyle == measuredFor_.style && text == measuredFor_.text)
        return measured_;
    TTF_Font* font = SharedFont(fontSize, fontStyle);
    if (!font) return {};
    int w, h;
    Measure(font, text, wrapPixels, &w, &h);
    measuredFor_.pixelSize = fontSize;
    measuredFor_.wrapPixels = wrapPixels;
    measuredFor_.style = fontStyle;
    measuredFor_.text = text;
    measured_ = {static_cast<float>(w), static_cast<float>(h)};
    return measured_;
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
    Rect glyphs = drawn_;
    if (drawScale_ <= 0 || text != key_.text) {
        // Not drawn as it is yet: a line scrolled far out of sight is not rasterised just to be
        // clipped away. The measure is at the font size, the glyphs at the pixel size, so an em of
        // room covers rounding and glyphs that reach past their advance.
        const Vec2 size = Measured(wrap ? static_cast<int>(rect.width) : 0);
        const float em = static_cast<float>(fontSize);
        const int col = Column(alignment), row = Row(alignment);
        const float x = col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - size.x) / 2 : rect.xMax() - size.x;
        const float y = row == 0 ? rect.yMax() - size.y : row == 1 ? rect.y + (rect.height - size.y) / 2 : rect.y;
        glyphs = {x - em, y - em, size.x + 2 * em, size.y + 2 * em};
    }
    float x0 = std::min(rect.x, glyphs.x), y0 = std::min(rect.y, glyphs.y);
    return {x0, y0, std::max(rect.xMax(), glyphs.xMax()) - x0, std::max(rect.yMax(), glyphs.yMax()) - y0};
}

void Text::Rasterise(const Key& key) {
    DropTextures();
    key_ = key;
    coverage_.clear();
    texW_ = texH_ = 0;
    if (key.text.empty()) return;
    TTF_Font* font = SharedFont(key.pixelSize, key.style);
    if (!font) return;
    SDL_Surface* s = RenderLines(font, key.text, key.wrapPixels, key.alignment);
    if (!s) return;
    ++rasterCount_;
    // Only the coverage is kept: painting it in a colour is cheap, rasterising is not.
    SDL_Surface* argb =
        s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        texW_ = argb->w;
        texH_ = argb->h;
        coverage_.resize(static_cast<size_t>(texW_) * texH_);
        SDL_LockSurface(argb);
        for (int y = 0; y < texH_; ++y) {
            auto row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < texW_; ++x) coverage_[static_cast<size_t>(y) * texW_ + x] = uint8_t(row[x] >> 24);
        }
        SDL_UnlockSurface(argb);
        if (argb != s) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(s);
}

Text::Painted* Text::Paint(RenderContext& ctx, const Look& look) {
    for (size_t i = 0; i < painted_.size(); ++i)
        if (painted_[i].look == look) {
            std::rotate(painted_.begin(), painted_.begin() + static_cast<long>(i),
                        painted_.begin() + static_cast<long>(i) + 1);
            return &painted_[0];
        }
    // The copies (four at (+-x, +-y) around the glyphs for an outline, one for a shadow) sit where
    // the drawing code would have drawn them, composited under the glyphs here once instead of
    // blended on every frame.
    const bool outlined = (look.outline >> 24) != 0;
    struct Offset {
        int x, y;
    };
    Offset copies[4];
    int copyCount = 0, gx = 0, gy = 0, w = texW_, h = texH_;
    if (outlined && look.surround) {
        const int ox = look.outlineX, oy = look.outlineY;
        for (Offset o : {Offset{ox, oy}, Offset{-ox, oy}, Offset{ox, -oy}, Offset{-ox, -oy}}) copies[copyCount++] = o;
        gx = ox, gy = oy, w += 2 * ox, h += 2 * oy;
    } else if (outlined) {
        copies[copyCount++] = {look.outlineX, look.outlineY};
        gx = std::max(0, -look.outlineX), gy = std::max(0, -look.outlineY);
        w += std::abs(look.outlineX), h += std::abs(look.outlineY);
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    ++paintCount_;
    auto cov = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= texW_ || y >= texH_) return 0;
        return coverage_[static_cast<size_t>(y) * texW_ + x] * (1 / 255.0f);
    };
    const float tr = float((look.rgb >> 16) & 255), tg = float((look.rgb >> 8) & 255), tb = float(look.rgb & 255);
    const float oa = float(look.outline >> 24) / 255, orr = float((look.outline >> 16) & 255),
                og = float((look.outline >> 8) & 255), ob = float(look.outline & 255);
    SDL_LockSurface(out);
    for (int y = 0; y < h; ++y) {
        auto row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        if (!outlined) {
            const uint8_t* c = coverage_.data() + static_cast<size_t>(y) * texW_;
            for (int x = 0; x < w; ++x) row[x] = (uint32_t(c[x]) << 24) | look.rgb;
            continue;
        }
        for (int x = 0; x < w; ++x) {
            float t = cov(x - gx, y - gy), keep = 1;
            for (int i = 0; i < copyCount; ++i) keep *= 1 - oa * cov(x - gx - copies[i].x, y - gy - copies[i].y);
            float o = (1 - keep) * (1 - t), a = t + o;
            if (a <= 0) {
                row[x] = 0;
                continue;
            }
            auto mix = [&](float text, float line) { return uint32_t(std::lround((text * t + line * o) / a)); };
            row[x] = (uint32_t(std::lround(a * 255)) << 24) | (mix(tr, orr) << 16) | (mix(tg, og) << 8) | mix(tb, ob);
        }
    }
    SDL_UnlockSurface(out);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(ctx.renderer, out);
    SDL_FreeSurface(out);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // between two steps of scale
    textureOwner_ = ctx.renderer;
    textureEpoch_ = RendererEpoch(ctx.renderer);
    // A few looks are kept (a button's label in its states); the least recently used goes.
    constexpr size_t kLooks = 3;
    if (painted_.size() >= kLooks) {
        SDL_DestroyTexture(painted_.back().texture);
        painted_.pop_back();
    }
    painted_.insert(painted_.begin(), Painted{look, texture, w, h, gx, gy});
    return &painted_[0];
}

Text::Painted* Text::Ready(RenderContext& ctx, const DrawItem& item) {
    if (text.empty()) return nullptr;
    // Glyphs are drawn near the pixel size they show at, so they stay sharp in any window. The
    // object's own scale counts in steps of a quarter octave: a panel that scales in rasterises its
    // texts twice or so, not on every frame of the tween.
    float worldScale = std::sqrt(std::fabs(item.world.a * item.world.d - item.world.b * item.world.c));
    if (worldScale <= 0) return nullptr;
    float scale = ctx.scale * std::exp2(std::round(std::log2(worldScale) * 4) / 4);
    drawScale_ = scale;
    Key key;
    key.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    key.wrapPixels = wrap ? std::max(1, static_cast<int>(std::lround(item.rect.width * scale))) : 0;
    key.style = fontStyle;
    key.alignment = alignment;
    if (textureOwner_ != ctx.renderer || RendererEpoch(ctx.renderer) != textureEpoch_) {
        DropTextures();
        textureOwner_ = ctx.renderer;
        textureEpoch_ = RendererEpoch(ctx.renderer);
    }
    if (key.pixelSize != key_.pixelSize || key.wrapPixels != key_.wrapPixels || key.style != key_.style ||
        key.alignment != key_.alignment || text != key_.text) {
        key.text = text;
        Rasterise(key);
    }
    if (coverage_.empty()) return nullptr;

    auto byte = [](float v) { return uint32_t(std::lround(Clamp01(v) * 255)); };
    Look look;
    look.rgb = (byte(color.r * stateTint.r) << 16) | (byte(color.g * stateTint.g) << 8) | byte(color.b * stateTint.b);
    if (Shadow* o = item.effect; o && o->enabled() && o->effectColor.a > 0) {
        const Color& c = o->effectColor;
        look.outline = (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
        look.surround = o->surrounds();
        // The offset is in canvas units whatever the object's own scale or turn: into the
        // texture's pixels (y down) through the inverse of its matrix.
        Vec2 local =
            item.world.Inverse().Apply({o->effectDistance.x, o->effectDistance.y}) - item.world.Inverse().Apply({0, 0});
        look.outlineX = static_cast<int>(std::lround(local.x * scale));
        look.outlineY = static_cast<int>(std::lround(-local.y * scale));
        if (look.surround) look.outlineX = std::abs(look.outlineX), look.outlineY = std::abs(look.outlineY);
    }
    Painted* painted = Paint(ctx, look);
    if (!painted) return nullptr;
    float w = texW_ / scale, h = texH_ / scale;
    const Rect& r = item.rect;
    int col = Column(alignment), row = Row(alignment);
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) / 2 : r.xMax() - w;
    float y = row == 0 ? r.yMax() - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
    // The glyphs' rows below them in the texture hang below the text's own place.
    const int below = painted->h - texH_ - painted->glyphY;
    drawn_ = {x - painted->glyphX / scale, y - below / scale, painted->w / scale, painted->h / scale};
    size_t bytes = 0;
    for (const Painted& p : painted_) bytes += static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 4;
    Drawn(rendererCopies(), bytes);
    return painted;
}

void Text::Prepare(RenderContext& ctx, const DrawItem& item) { Ready(ctx, item); }

void Text::Draw(RenderContext& ctx, const DrawItem& item) {
    Painted* painted = Ready(ctx, item);
    if (!painted) return;
    // Colour and outline are in the texture: only the alpha is left to the renderer.
    ctx.DrawQuad(painted->texture, nullptr, item.world, drawn_, {1, 1, 1, color.a * stateTint.a * item.alpha});
}
