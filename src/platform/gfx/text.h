#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/graphic.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/renderer_copies.h"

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
// Its glyphs are rasterised once, as coverage at the window's pixel size, and kept until the text,
// size, style, wrapping width, window scale or (by quarter octaves) its own scale changes. The
// texture it draws is that coverage painted in its colour with its outline (an Outline on the
// object) baked in: one plain copy per frame, which the software renderer blends fastest. A few
// colours are kept, so a colour change costs a repaint once, never a rasterising.
class Text : public Graphic, private RendererCopies::Entry {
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
    // Rasterises and paints the text as Draw would for `item`, without drawing: the frame that
    // first shows it then only copies a texture. Nothing happens when that is done already.
    void Prepare(RenderContext& context, const DrawItem& item);
    // Lets go of its glyphs and paintings (for a screen that is not to show again soon); the next
    // drawing rasterises them again.
    void ReleaseCaches();
    bool drawsOwnOutline() const override { return true; }
    // Its rectangle and where its glyphs last went (they may overflow it); before it is drawn as
    // it is, where its measured lines would go, with an em of room around them.
    Rect DrawExtent(const Rect& rect) const override;

    // Rasterisations so far, and paintings of them in a colour and outline (tests check the
    // caches with them).
    int rasterCount() const { return rasterCount_; }
    int paintCount() const { return paintCount_; }
    // The pool of texts' paintings on the renderer: those of texts not drawn for a while go when
    // they hold more than its budget (painted again from the glyphs kept when next drawn).
    static RendererCopies& rendererCopies();
    // Whether it holds rasterised glyphs or paintings of them.
    bool holdsGlyphs() const { return !coverage_.empty() || !painted_.empty(); }

private:
    struct Key {
        std::string text;
        int pixelSize = 0, wrapPixels = 0;
        FontStyle style = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool operator==(const Key&) const = default;
    };
    // How the coverage is painted: the text's colour, and the shadow's or outline's colour and
    // pixel offset (x right, y down; an outline's copies go both ways).
    struct Look {
        uint32_t rgb = 0, outline = 0;  // outline: ARGB, 0 for none
        int outlineX = 0, outlineY = 0;
        bool surround = false;  // four copies (an outline), else one (a shadow)
        bool operator==(const Look&) const = default;
    };
    struct Painted {
        Look look;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int glyphX = 0, glyphY = 0;  // where the glyphs' top-left pixel is in it
    };
    void Rasterise(const Key& key);
    Painted* Paint(RenderContext& context, const Look& look);
    // Rasterised and painted for `item` as it is now (null when there is nothing to draw), with
    // where it goes in drawn_.
    Painted* Ready(RenderContext& context, const DrawItem& item);
    void DropTextures();
    void DropRendererCopy() override { DropTextures(); }
    // The size of the text at its font size wrapped at `wrapPixels` (0: no wrapping), canvas units.
    Vec2 Measured(int wrapPixels) const;

    Key key_;
    mutable Key measuredFor_;  // what measured_ is the preferred size of (pixelSize: the font size)
    mutable Vec2 measured_;
    std::vector<uint8_t> coverage_;  // texW_ x texH_ glyph coverage, 0..255
    int texW_ = 0, texH_ = 0;
    std::vector<Painted> painted_;  // most recently used first
    void* textureOwner_ = nullptr;
    unsigned textureEpoch_ = 0;
    float drawScale_ = 0;  // pixels per unit of the last drawing, 0 before it
    Rect drawn_;           // where the glyphs and outline went then, in local units
    int rasterCount_ = 0, paintCount_ = 0;
};
