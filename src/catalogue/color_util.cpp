/*
 * Each setter overwrites the alpha component in place and stores the value as given, with no
 * clamping here; a null pointer turns the call into a no-op.
 */
#include "catalogue/color_util.h"

#include "platform/gfx/graphic.h"
#include "platform/gfx/image.h"
#include "platform/gfx/text.h"

void ColorUtil::ChangeSpriteAlpha(SpriteRenderer* sprite, float a) {
    if (sprite) sprite->color.a = a;
}
void ColorUtil::ChangeImageAlpha(Image* image, float a) {
    if (image) image->color.a = a;
}
void ColorUtil::ChangeOutlineAlpha(Outline* outline, float a) {
    if (outline) outline->effectColor.a = a;
}
void ColorUtil::ChangeTextAlpha(Text* text, float a) {
    if (text) text->color.a = a;
}
