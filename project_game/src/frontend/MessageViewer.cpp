#include "frontend/MessageViewer.h"

#include <algorithm>
#include <cmath>

#include "appdata/Global.h"
#include "core/Logger.h"
#include "core/TextUtils.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "widgets/TextBox.h"
#include "media/FontQuad.h"
#include "media/TextLayout.h"
#include "media/TextLine.h"
#include "media/TextLineSpan.h"
#include "media/VyrGraphics.h"

namespace {

constexpr int32_t kSideMargin = 10;

double now() { return vyr->pTimeKeeper->getTime(); }

// The text of a wrapped line as the message has it: each piece after the first follows a colour marker of the
// line, and so does the first when its colour is not the one in force where the line before it ended. That
// carried colour has no marker here, so each line starts in the viewer's own colour.
std::u16string lineText(const TextLine& line, UColor carried)
{
    std::u16string text;
    for (BasicLink* s = line.firstChild; s; s = s->next) {
        const auto* span = static_cast<TextLineSpan*>(s);
        if (s != line.firstChild || span->color != carried) {
            text += kColorMarker + formatString(u"{%06x}", span->color & 0x00FFFFFFu);
        }
        text += span->text;
    }
    return text;
}

UColor halfBright(UColor c)
{
    return (c & 0xFF000000u) | ((c >> 1) & 0x007F7F7Fu);
}

}  // namespace

MessageViewer::MessageViewer()
    : width(vyr->pVyrGraphics->virtualWidth - kSideMargin), lineStep(-static_cast<float>(global->fontMedium->fontHeight)),
      font(global->fontMedium)
{
}

void MessageViewer::addMessage(const std::u16string& text, bool logged)
{
    if (logged) {
        // The lines hold what peers sent (a host's refusal, players' names and chat): one line of the log each.
        VYR_LOG_AS(u"MessageViewer::addMessage", u"> %s", escapedControls(text));
    }
    const TextBox wrapped(font, static_cast<float>(width), static_cast<float>(font->fontHeight), text);
    UColor carried = FontQuad::kObjectColour;
    for (BasicLink* l = wrapped.firstChild; l; l = l->next) {
        const auto& line = *static_cast<TextLine*>(l);
        lines.push_back(lineText(line, carried));
        carried = line.endColor;
    }
    while (lines.size() > maxLines) {
        lines.pop_front();
    }
    lastMessageTime = now();
}

void MessageViewer::tick(double, double)
{
    if (fadeTime <= 0) {
        alpha = 1;
        return;
    }
    const double end = lastMessageTime + fadeTime;
    alpha = static_cast<float>(1 - std::clamp(now() - (end - 1), 0.0, 1.0));
}

void MessageViewer::render()
{
    if (hidden || alpha <= 0) {
        return;
    }
    const auto a = static_cast<uint32_t>(static_cast<float>(textColour >> 24) * alpha);
    const UColor colour = (textColour & 0x00FFFFFFu) | a << 24;
    float y = position.y;
    if (bottomAnchored) {
        y -= static_cast<float>(lines.size() - 1) * lineStep;
    }
    y = std::trunc(y);
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool older = i + 1 < lines.size();
        // A line with letters outside the language's code page (a player's name) is drawn with the font of the
        // system, which has them.
        const int32_t flags = alignment | (font->hasGlyphsFor(lines[i]) ? 0 : TEXT_FALLBACK_FONT);
        font->drawText(V3(position.x, y, position.z), dimOlder && older ? halfBright(colour) : colour, flags, lines[i]);
        y += lineStep;
    }
}
