#pragma once
#include <string>

#include "core/Color.h"
#include "core/VyrBase.h"

class FontQuad;

// A run of one line of text in one colour, without its markers. The colour 1 stands for the colour of the
// object that draws it.
class TextLineSpan : public VyrBase {
public:
    TextLineSpan(FontQuad* font, UColor spanColor, std::u16string_view spanText);

    std::u16string text;
    float width = 0;
    UColor color = 0;
};
