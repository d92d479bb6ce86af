#pragma once
#include <string>

#include "core/Color.h"
#include "core/VyrBase.h"

class FontQuad;

// One line of text cut at its colour markers into TextLineSpan children, in text order, and measured.
// A marker is U+001E followed by a field "{rrggbb}"; the colour it sets holds to the next marker, and
// `endColor` passes it on to the next line.
class TextLine : public VyrBase {
public:
    TextLine(FontQuad* font, UColor startColor, std::u16string_view text);

    float width = 0;
    UColor endColor = 0;
};
