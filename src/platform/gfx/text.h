#pragma once

#include <string>

#include "platform/gfx/graphic.h"
#include "platform/gfx/rect_transform.h"

struct SDL_Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold };

// Byte offset of code point `index` in the UTF-8 text `s` (its size when past the end).
size_t Utf8ByteOffset(const std::string& s, int index);

// A text view in the bundled font (Andika; full Latin, so "Ação" and "É" draw). Text is UTF-8.
// It is rasterised once, in white at the window's pixel size, and kept until the text, size,
// style, wrapping width, window scale or (by quarter octaves) its own scale changes; colour and
// outline changes cost nothing.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    ~Text() override;

    std::string text;
    int fontSize = 36;  // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines at the rectangle's width; false: one line per '\n'

    // Size the text takes at its font size, in canvas units (wrapping at the rectangle's width).
    float preferredWidth() { return PreferredSize().x; }
    float preferredHeight() { return PreferredSize().y; }
    Vec2 PreferredSize();
    // The part of a one-line text from code point `from` to `to` (the caret before `from` when they
    // are equal), as a rectangle of the line's height in the object's local space: measured with
    // the font at the size the text was last drawn, aligned as it is drawn.
    Rect CharacterSpan(int from, int to);

    void Draw(RenderContext& context, const DrawItem& item) override;
    // Its rectangle and where its glyphs last went (they may overflow it); unbounded before the
    // first drawing.
    Rect DrawExtent(const Rect& rect) const override;

    // Rasterisations so far (tests check the cache with it).
    int rasterCount() const { return rasterCount_; }

private:
    struct Key {
        std::string text;
        int pixelSize = 0, wrapPixels = 0;
        FontStyle style = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool operator==(const Key&) const = default;
    };
    void Rasterise(RenderContext& context, const Key& key);

    Key key_;
    SDL_Texture* texture_ = nullptr;
    void* textureOwner_ = nullptr;
    unsigned textureEpoch_ = 0;
    int texW_ = 0, texH_ = 0;
    float drawScale_ = 0;  // pixels per unit of the last drawing, 0 before it
    Rect drawn_;           // where the glyphs went then, in local units
    int rasterCount_ = 0;
};
