#include "widgets/TextBox.h"

#include <algorithm>
#include <vector>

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

// The places where a word may be cut: after each character, never inside a pair of UTF-16 units or a colour
// marker with its field.
std::vector<size_t> cutPlaces(std::u16string_view word)
{
    std::vector<size_t> places;
    for (size_t at = 0; at < word.size();) {
        if (word[at] == kColorMarker) {
            at += 1 + std::min(kColorFieldLength, word.size() - at - 1);
        } else {
            const bool pair = word[at] >= 0xD800 && word[at] < 0xDC00 && at + 1 < word.size();
            at += pair ? 2 : 1;
        }
        places.push_back(at);
    }
    return places;
}

// How much of a word wider than the box stays on its line: the longest start (from the end: the longest end)
// that fits, and at least one character. A longer part is never narrower, so the parts are searched by halves.
size_t fittingPart(FontQuad* font, float maxWidth, std::u16string_view word, bool fromEnd)
{
    const std::vector<size_t> places = cutPlaces(word);
    if (places.size() < 2) {
        return word.size();
    }
    // The lengths of the parts that may stay, shortest first.
    std::vector<size_t> lengths;
    if (fromEnd) {
        for (size_t i = places.size() - 1; i-- > 0;) {
            lengths.push_back(word.size() - places[i]);
        }
    } else {
        lengths = places;
    }
    const auto fits = [&](size_t length) {
        const std::u16string_view part = fromEnd ? word.substr(word.size() - length) : word.substr(0, length);
        return font->getMarkedTextSize(part).width <= maxWidth;
    };
    return *(std::partition_point(lengths.begin() + 1, lengths.end(), fits) - 1);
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
        std::u16string_view left;
        if (end != std::u16string_view::npos) {
            line = fromEnd ? rest.substr(end + 1) : rest.substr(0, end);
            left = fromEnd ? rest.substr(0, end) : rest.substr(end + 1);
        }
        const size_t kept = font->getMarkedTextSize(line).width > maxWidth ? fittingPart(font, maxWidth, line, fromEnd)
                                                                             : line.size();
        if (kept < line.size()) {
            // A word wider than the box is cut where the box ends; the rest of it starts the next line.
            line = fromEnd ? rest.substr(rest.size() - kept) : rest.substr(0, kept);
            left = fromEnd ? rest.substr(0, rest.size() - kept) : rest.substr(kept);
        }
        rest = left;
        auto* textLine = new TextLine(font, colour, line);
        colour = textLine->endColor;
        addChild(textLine);
    } while (!rest.empty());
}
