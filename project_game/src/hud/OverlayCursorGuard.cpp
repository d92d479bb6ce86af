/*
 * Remembers the pointer and input mode at the first activation and restores the pointer on
 * removal, drawing the running game under the menu.
 */
#include "hud/OverlayCursorGuard.h"

#include "core/Vyr.h"
#include "media/VyrInput.h"
#include "session/GameController.h"

VYR_REGISTER(OverlayCursorGuard, ContextOverlay);

void OverlayCursorGuard::onActivate(bool firstTime)
{
    // A later activation must not overwrite the position saved from the game.
    if (firstTime) {
        const VyrInput& input = *vyr->pInput;
        savedPointer = input.pointerPos;
        savedInputMode = input.inputMode;
    }
    ContextOverlay::onActivate(firstTime);
}

void OverlayCursorGuard::onDeactivate(bool removed)
{
    ContextOverlay::onDeactivate(removed);
    // A deactivation without removal leaves the pointer where it is.
    if (removed && savedInputMode != VyrInput::MODE_TOUCH) {
        vyr->pInput->setMousePosition(savedPointer.x, savedPointer.y, savedPointer.z);
        updateMousePosition();
    }
}

void OverlayCursorGuard::renderContents()
{
    if (GameController* controller = GC) {
        controller->render();
    }
    ContextOverlay::renderContents();
}
