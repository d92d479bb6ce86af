/*
 * Measures a span's text once, at construction; a later change leaves width stale.
 */
#include "media/TextLineSpan.h"

#include "media/FontQuad.h"

TextLineSpan::TextLineSpan(FontQuad* font, UColor spanColor, std::u16string_view spanText)
    : text(spanText), width(font->getTextSize(true, nullptr, 0, spanText).width), color(spanColor)
{
}
