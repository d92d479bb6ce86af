/*
 * Runs a text box fed by the characters typed since the last frame. The tick hands them one at a
 * time to type, which edits the typed string and then has the word labels rebuilt from it, so the
 * string is the real state and the labels are only a view of it. Both buttons close the overlay by
 * setting finished; sending also posts a message if a game controller exists.
 */
#include "hud/OverlayComment.h"

#include <cmath>

#include "appdata/Global.h"
#include "base/GlobalFunctions.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/FontQuad.h"
#include "media/Sound.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"
#include "session/GameController.h"
#include "widgets/MenuItemButton.h"
#include "widgets/Panel.h"
#include "widgets/TextLabel.h"

VYR_REGISTER(OverlayComment, OverlayCursorGuard);

namespace {

constexpr float kCommentPanelY = 100;
constexpr float kCommentPanelWidth = 700;
constexpr float kCommentPanelHeight = 300;
constexpr float kCommentTextTop = 200;
constexpr float kCommentButtonX = 150;
constexpr int32_t kWordAlignment = 2;
constexpr int32_t kThanksLine = 3;
constexpr float kThanksSeconds = 2.0f;

float commentTextWidth(FontQuad& font, std::u16string_view text)
{
    return font.getTextSize(false, nullptr, 0, text).width;
}

}  // namespace

OverlayComment::OverlayComment() : words(new VyrBase)
{
    addChild(
        new Panel(0, kCommentPanelY, 0, kCommentPanelWidth, kCommentPanelHeight, true, u"Type in your comment here:"));
    addChild(words);
    sendItem = new MenuItemButton(-kCommentButtonX, 0, 0, u"Send comment", u"");
    addItem(sendItem);
    cancelItem = new MenuItemButton(kCommentButtonX, 0, 0, u"\u0002 Cancel", u"");
    addItem(cancelItem);
    // Shows the caret before anything has been typed.
    layOutWords();
}

void OverlayComment::tickContents(double t, double step)
{
    ContextOverlay::tickContents(t, step);
    for (char16_t c : vyr->pInput->typedText) {
        type(c);
    }
    if (takeClick(sendItem)) {
        if (GameController* controller = GC) {
            controller->local_setMessage(kThanksLine, 0, kThanksSeconds, u"Thank you!");
        }
        finished = true;
    }
    if (takeClick(cancelItem)) {
        finished = true;
    }
}

void OverlayComment::type(char16_t c)
{
    // A backspace on an empty text fails both tests and ends in the return, so it makes no sound.
    if (c == kBackspace && !typed.empty()) {
        typed.pop_back();
    } else if (c != kBackspace && isTypeableCharacter(c)) {
        typed += c;
    } else {
        return;
    }
    FIND_RESOURCE(Sound, u"pop")->play();
    layOutWords();
}

// Cuts the text at its spaces and places one label per word from left to right. For "ab cd" the
// shown text is "ab cd_", giving the words "ab" and "cd_"; the last search finds no space, so the
// end is clamped to 6, start becomes 7 and the loop stops.
void OverlayComment::layOutWords()
{
    words->deleteChildren();
    FontQuad& font = *global->fontSmall;
    const float width = std::trunc(0.75f * static_cast<float>(vyr->pVyrGraphics->virtualWidth));
    const float left = -width / 2;
    const float space = commentTextWidth(font, u" ");
    // The caret is part of the last word, so both wrap together.
    const std::u16string shown = typed + u"_";
    V3 at(left, kCommentTextTop, 0);
    size_t start = 0;
    while (start <= shown.size()) {
        const size_t end = std::min(shown.find(u' ', start), shown.size());
        const std::u16string word = shown.substr(start, end - start);
        const float wordWidth = commentTextWidth(font, word);
        // A word at the start of a line is never moved down, so one wider than the box stays there
        // and sticks out.
        if (at.x > left && at.x + wordWidth > left + width) {
            at = V3(left, at.y - static_cast<float>(font.fontHeight), 0);
        }
        auto* label = new TextLabel(at.x, at.y, 0, word, &font, MenuItem::kNormalColour);
        label->alignment = kWordAlignment;
        words->addChild(label);
        at.x += wordWidth + space;
        start = end + 1;
    }
}
