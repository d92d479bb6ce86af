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
            // The log names the field with its control characters escaped: the text may come from a peer or a
            // level file, and a line break in it would write lines of its choosing into the log.
            uint32_t value = 0;
            if (!readColorField(field, value)) {
                VYR_LOG(u"Couldn't extract markup from line '%s'", escapedControls(field));
                return;
            }
            endColor = value == 1 ? 1 : (value | 0xFF000000u);
        });
    for (BasicLink* span = firstChild; span != nullptr; span = span->next) {
        width += static_cast<TextLineSpan*>(span)->width;
    }
}
