/*
 * Turns touches into clicks, with an optional question in between. A tick first updates the base
 * item, since the press tracking relies on its fresh hover state, and then looks for an answer
 * that the confirmation screen has written.
 */
#include "widgets/MenuItemButton.h"

#include "appdata/Global.h"
#include "scene/ContextManager.h"
#include "media/Language.h"
#include "core/Vyr.h"
#include "widgets/ContextConfirm.h"
#include "language/TextIds.h"
#include "media/TouchRecord.h"
#include "media/VyrInput.h"

MenuItemButton::MenuItemButton(float x, float y, float z, const std::u16string& caption_, const std::u16string& hint_)
    : MenuItem(x, y, z, caption_, hint_)
{
    setLook(u"gui-game-button", kSideBorder, 0, 0, kSideBorder);
    setWidth(kDefaultWidth);
    captionLocation = CAPTION_CENTRE;
}

void MenuItemButton::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (!disabled && !bHidden) {
        trackPress();
    }
    // Resetting the answer makes one YES click only once.
    if (confirmResult == 0) {
        onClick();
        confirmResult = -1;
    }
}

void MenuItemButton::trackPress()
{
    TouchRecord* record = vyr->pInput->getTouch(0);
    if (!record) {
        return;
    }
    // The press is claimed in the shared touch record, so a release counts only for the button on
    // which the press began.
    if (hovered && record->bPressed && !record->handled) {
        record->handled = this;
    }
    if (record->bReleased && record->handled == this && (!record->bDragged || hovered)) {
        if (confirmTitle.empty() && confirmMessage.empty()) {
            onClick();
        } else {
            askConfirmation();
        }
    }
}

void MenuItemButton::askConfirmation()
{
    const Language& language = *vyr->pLanguage;
    auto* confirm = new ContextConfirm();
    confirm->title = confirmTitle;
    confirm->question = confirmMessage;
    confirm->firstCaption = language.getText(TXT_YES);
    confirm->secondCaption = language.getText(TXT_NO);
    // The screen writes its answer through this pointer, so the button must outlive the question.
    confirm->result = &confirmResult;
    confirm->build();
    global->contextManager->push(confirm);
}
