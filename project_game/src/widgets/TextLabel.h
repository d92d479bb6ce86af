#pragma once
#include <cstdint>
#include <string>

#include "media/Renderable.h"

class FontQuad;

// A positioned text that can wait, fade in, live for a while, fade out and then remove itself. Its
// colour is the object's colour; fading writes the alpha.
class TextLabel : public Renderable {
public:
    TextLabel(float x, float y, float z, const std::u16string& text, FontQuad* font, UColor colour);

    void tick(double time, double dt) override;
    void render() override;
    // Shrinks the label to the width when its text is wider: both axes when uniform, else only x.
    void fitWidth(int32_t maximum, bool uniform);

    bool removeWhenDone = true;
    bool shadowed = true;
    double delay = 0;
    double lifetime = 999999.0;
    double fadeIn = 0;
    double fadeOut = 0;
    int32_t alignment = 5;
    FontQuad* font;
    std::u16string text;
    double age = 0;

private:
    void updateAlpha();
};
