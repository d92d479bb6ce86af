#pragma once
#include <string>

#include "core/Color.h"
#include "core/V3.h"
#include "scene/Context.h"

class FontQuad;

// A column of text lines rising slowly up the screen: lines fade in near the bottom edge, fade out near
// the top edge and remove themselves once they have passed it. Its owner fills it and decides when it
// ends; `textLayer` without children means every line has gone.
class CreditsScroller : public Context {
public:
    static constexpr float kLineStep = 1.15f;

    CreditsScroller();

    // Three copies of the text in the large font, stepped in depth: white letters over a grey relief.
    void addHeading(const std::u16string& text);
    // A line in the medium font: centred when text2 is empty, else two columns either side of the centre.
    void addLine(const std::u16string& text1, const std::u16string& text2);
    // The game's credits from the current language's texts.
    void addCredits();

    void tickContents(double time, double dt) override;

    VyrBase* textLayer;
    V3 scrollVelocity{0, 20.0f, 0};
    // Where the next line is placed.
    float cursorY;

private:
    void addLabel(const std::u16string& text, FontQuad* font, float x, float z, UColor colour, int32_t alignment,
                  bool shadowed);
    // The alpha of a line at height y within the visible band from bottom to top.
    static float fadeAlpha(float y, float bottom, float top);
    // The large font, or the medium one for a heading that the large font would make wider than the screen.
    static FontQuad* headingFont(const std::u16string& s);
    // A line as drawn: one centred text, or two columns either side of the middle.
    struct Line {
        std::u16string shown;
        FontQuad* font;
        float x;
        int32_t alignment;
    };
    static Line layLine(const std::u16string& text1, const std::u16string& text2, FontQuad* font);
};
