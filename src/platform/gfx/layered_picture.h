#pragma once

#include <memory>
#include <vector>

#include "platform/gfx/graphic.h"
#include "platform/gfx/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

// Pictures stacked over one rectangle, each shown at its own opacity (background panels fading
// into one another), tinted by `color`. While several show over an opaque one, they are blended
// at the pictures' own size into one picture, which is then stretched once: stretched one by
// one, each would cost the software renderer a blended pass over the whole frame.
class LayeredPicture : public Graphic {
public:
    struct Layer {
        std::shared_ptr<Texture2D> texture;
        float alpha = 0;
    };
    std::vector<Layer> layers;  // bottom first

    LayeredPicture() { raycastTarget = false; }
    ~LayeredPicture() override;
    void Draw(RenderContext& context, const DrawItem& item) override;
    bool paintsOpaquely() const override;
    // Whether it holds a blended picture now (only while several layers show).
    bool blending() const { return blend_ != nullptr; }

private:
    void DropBlend();

    SDL_Texture* blend_ = nullptr;
    SDL_Renderer* blendOwner_ = nullptr;
    unsigned blendEpoch_ = 0;
    int blendW_ = 0, blendH_ = 0;
};
