/*
 * Edits a line of text held apart from the owner's string. Focus events open and close the
 * editing, key events change the text and caret, and commit copies the result to the owner's
 * string and reports it. Each tick rebuilds the caption from the text, adding the caret while the
 * field has the focus.
 */
#include "widgets/GUIitemTextField.h"

#include <algorithm>
#include <cmath>

#include "core/Event.h"
#include "core/Vyr.h"
#include "media/FontQuad.h"
#include "media/VyrInput.h"
#include "platform/input/KeyCodes.h"
#include "scene/FocusManager.h"
#include "widgets/GUItheme.h"

namespace {

constexpr int32_t kEditBoxStyle = 7;
constexpr int32_t kFieldWidth = 100;
constexpr int32_t kKeyDelete = 211;
constexpr char16_t kCaretOn = 1;
constexpr char16_t kCaretOff = 2;
constexpr char16_t kReturn = 13;
constexpr char16_t kBackspace = 8;
constexpr char16_t kTab = 9;
constexpr char16_t kEscape = 27;
// The caret changes glyph this many times a second.
constexpr double kCaretRate = 8;

}  // namespace

GUIitemTextField::GUIitemTextField(GUItheme& theme_) : GUIitem(theme_, kEditBoxStyle)
{
    captionLocation = CAPTION_INSIDE_LEFT;
    setSize(kFieldWidth, theme.itemHeight);
}

void GUIitemTextField::tick(double time, double dt)
{
    GUIitem::tick(time, dt);
    // During editing the owner's string is not read, or it would overwrite what is being typed at
    // every tick.
    if (!editing && source) {
        text = *source;
    }
    caption = isFocused() ? captionWithCaret(time) : text;
}

std::u16string GUIitemTextField::captionWithCaret(double time)
{
    const auto at = static_cast<size_t>(std::clamp(caret, 0, static_cast<int32_t>(text.size())));
    // Even eighths of a second show one glyph, odd ones the other: time 0.3 gives 2 and kCaretOn,
    // 0.4 gives 3 and kCaretOff.
    const char16_t glyph = static_cast<int64_t>(std::floor(kCaretRate * time)) % 2 == 0 ? kCaretOn : kCaretOff;
    std::u16string shown = text;
    shown.insert(at, 1, glyph);
    // Goes in as the width available and comes back as the number of characters that fit.
    int32_t fit = insideCaptionWidth();
    font->getTextSize(false, &fit, 0, std::u16string_view(text).substr(0, at));
    if (fit >= static_cast<int32_t>(at)) {
        return shown;
    }
    // With the caret at 30 and 20 characters fitting, the caption starts at character 20, which
    // leaves ten in front of the caret.
    const auto from = static_cast<size_t>(std::max(0, caret - fit / 2));
    return u"..." + shown.substr(from);
}

// The string is written before the event goes out, so ancestors handling it already find the new
// value there.
void GUIitemTextField::commit()
{
    editing = false;
    if (source) {
        *source = text;
    }
    sendOwnEvent(EVENT_CHANGED);
}

bool GUIitemTextField::handleEvent(Event& event)
{
    switch (event.code) {
    case FocusManager::FOCUS_GAINED:
        editing = true;
        caret = static_cast<int32_t>(text.size());
        break;
    case FocusManager::FOCUS_LOST:
        commit();
        break;
    case FocusManager::KEY:
        onKey();
        return true;
    default:
        break;
    }
    return GUIitem::handleEvent(event);
}

void GUIitemTextField::onKey()
{
    VyrInput& input = *vyr->pInput;
    const int32_t key = input.getKeyWithRepeat();
    if (key == kKeyDelete) {
        text = std::u16string(1, kClearText);
        commit();
    } else if (key == KeyCode::Left) {
        caret = std::max(0, caret - 1);
    } else if (key == KeyCode::Right) {
        caret = std::min(static_cast<int32_t>(text.size()), caret + 1);
    } else if (key == KeyCode::Escape) {
        if (source) {
            text = *source;
        }
    } else if (input.typedText.empty() && (key == KeyCode::NumpadEnter || key == KeyCode::Tab)) {
        // Only when nothing was typed: a Return or Tab among the characters commits in the loop
        // below, and would otherwise commit twice.
        commit();
    }
    // The characters typed since the last frame, in order: a Return, Enter or Tab among them commits what was typed
    // before it.
    for (char16_t c : input.typedText) {
        typeCharacter(c);
    }
}

// In "abc" with the caret at 2, a backspace gives "ac" and caret 1. The Escape character is
// dropped because onKey has already acted on its key.
void GUIitemTextField::typeCharacter(char16_t c)
{
    if (c == kReturn || c == kTab) {
        commit();
    } else if (c == kBackspace) {
        if (!text.empty() && caret > 0) {
            text.erase(static_cast<size_t>(caret - 1), 1);
            --caret;
        }
    } else if (c != kEscape) {
        text.insert(static_cast<size_t>(std::clamp(caret, 0, static_cast<int32_t>(text.size()))), 1, c);
        ++caret;
    }
}
