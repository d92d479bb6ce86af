#pragma once
#include <string>

#include "core/VyrBase.h"

class FontQuad;

// A text broken into TextLine children that fit a width, in display order. Lines break at spaces and at
// "|", which forces a break and is not shown; a word wider than the box is cut where the box ends. Colour
// markup carries over line breaks. For right-to-left languages the lines are taken from the end.
class TextBox : public VyrBase {
public:
    // A negative line spacing means the font's line height.
    TextBox(FontQuad* font, float maxWidth, float lineSpacing, const std::u16string& text);

    // Width of the widest line, and the height of the lines with their spacing.
    float width = 0;
    float height = 0;
    float lineSpacing;

private:
    void breakLines(FontQuad* font, float maxWidth, std::u16string text, bool fromEnd);
};
