#pragma once

// Changing only the opacity of a widget's colour; an absent target is left alone.

class Image;
class Outline;
class SpriteRenderer;
class Text;

class ColorUtil {
public:
    static void ChangeSpriteAlpha(SpriteRenderer* sprite, float a);
    static void ChangeImageAlpha(Image* image, float a);
    static void ChangeOutlineAlpha(Outline* outline, float a);  // its effect colour
    static void ChangeTextAlpha(Text* text, float a);
};
