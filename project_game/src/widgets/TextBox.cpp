#include "widgets/TextBox.h"

#include <algorithm>

#include "media/Language.h"
#include "core/Vyr.h"
#include "media/FontQuad.h"
#include "media/TextLine.h"

namespace {

constexpr char16_t kForcedBreak = u'|';
constexpr std::u16string_view kCandidates = u" |";

// One pass of the line search over `rest`, from its start or from its end: the position of the
// candidate that ends the line (npos: the line is all of `rest`).
size_t findLineEnd(FontQuad* font, float maxWidth, std::u16string_view rest, bool fromEnd)
{
    size_t lastFit = std::u16string_view::npos;
    size_t from = fromEnd ? rest.size() : 0;
    for (;;) {
        size_t candidate;
        if (fromEnd) {
            candidate = from == 0 ? std::u16string_view::npos : rest.find_last_of(kCandidates, from - 1);
        } else {
            candidate = rest.find_first_of(kCandidates, from);
        }
        if (candidate == std::u16string_view::npos) {
            return lastFit;
        }
        const std::u16string_view line = fromEnd ? rest.substr(candidate + 1) : rest.substr(0, candidate);
        if (font->getMarkedTextSize(line).width > maxWidth) {
            return lastFit != std::u16string_view::npos ? lastFit : candidate;
        }
        if (rest[candidate] == kForcedBreak) {
            return candidate;
        }
        lastFit = candidate;
        from = fromEnd ? candidate : candidate + 1;
    }
}

}  // namespace

TextBox::TextBox(FontQuad* font, float maxWidth, float lineSpacing_, const std::u16string& text)
    : lineSpacing(lineSpacing_ < 0 ? static_cast<float>(font->fontHeight) : lineSpacing_)
{
    const bool fromEnd = vyr->pLanguage && vyr->pLanguage->bRightToLeft;
    breakLines(font, maxWidth, fromEnd ? u" " + text : text + u" ", fromEnd);
    int32_t lines = 0;
    for (BasicLink* line = firstChild; line; line = line->next) {
        width = std::max(width, static_cast<TextLine*>(line)->width);
        ++lines;
    }
    height = static_cast<float>(lines) * lineSpacing - (lineSpacing - static_cast<float>(font->fontHeight));
}

void TextBox::breakLines(FontQuad* font, float maxWidth, std::u16string text, bool fromEnd)
{
    std::u16string_view rest = text;
    UColor colour = FontQuad::kObjectColour;
    do {
        const size_t end = findLineEnd(font, maxWidth, rest, fromEnd);
        std::u16string_view line = rest;
        if (end == std::u16string_view::npos) {
            rest = {};
        } else if (fromEnd) {
            line = rest.substr(end + 1);
            rest = rest.substr(0, end);
        } else {
            line = rest.substr(0, end);
            rest = rest.substr(end + 1);
        }
        auto* textLine = new TextLine(font, colour, line);
        colour = textLine->endColor;
        addChild(textLine);
    } while (!rest.empty());
}
