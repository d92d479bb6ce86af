#include "media/TextLine.h"

#include "core/Logger.h"
#include "core/TextUtils.h"
#include "media/TextLayout.h"
#include "media/TextLineSpan.h"

TextLine::TextLine(FontQuad* font, UColor startColor, std::u16string_view text) : endColor(startColor)
{
    if (text.empty()) {
        addChild(new TextLineSpan(font, startColor, text));
    }
    forEachMarkedSegment(
        text,
        [&](std::u16string_view segment) {
            if (!segment.empty()) {
                addChild(new TextLineSpan(font, endColor, segment));
            }
        },
        [&](std::u16string_view field) {
            // A field that does not read leaves the colour as it is: a slip in a text must not end the game.
            // The log names the whole line, its marker written out, so that the text can be found.
            uint32_t value = 0;
            if (!readColorField(field, value)) {
                VYR_LOG(u"Couldn't extract markup from line '%s'", escapedControls(text));
                return;
            }
            endColor = value == 1 ? 1 : (value | 0xFF000000u);
        });
    for (BasicLink* span = firstChild; span != nullptr; span = span->next) {
        width += static_cast<TextLineSpan*>(span)->width;
    }
}
