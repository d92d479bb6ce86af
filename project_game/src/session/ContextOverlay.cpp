/*
 * Turns key presses and the menu's own finished flag into a request that the session's root object
 * step this overlay on. tickContents notes a key press in closeRequest on any frame, but acts on
 * it only at a network frame, once the guard time has passed. The overlay does not remove itself
 * here.
 */
#include "session/ContextOverlay.h"

#include "appdata/Global.h"
#include "core/Vyr.h"
#include "media/VyrInput.h"
#include "net/NetRole.h"
#include "session/MyRootObject.h"

VYR_REGISTER(ContextOverlay, ContextMenu);

ContextOverlay::ContextOverlay()
{
    // Escape is the overlay's own close request, never the screen stack's cancel.
    cancelable = false;
    navigationEnabled = !NetRole::currentIsSecondLocalClient();
}

bool ContextOverlay::menuButtonPressed()
{
    const VyrInput& input = *vyr->pInput;
    const GameConfiguration& config = global->gameConfiguration;
    const auto menu = GameConfiguration::JoystickControl::InGameMenu;
    return input.isKeyPressed(kEscape) || input.isKeyPressed(config.getJoystickKey(0, menu)) ||
           input.isKeyPressed(config.getJoystickKey(1, menu));
}

void ContextOverlay::tickContents(double t, double step)
{
    ContextMenu::tickContents(t, step);
    if (!chatLineOpen() && menuButtonPressed()) {
        closeRequest = true;
    }
    // Without a role each frame counts as a network frame.
    const bool networkFrame = !THEROLE || THEROLE->bNetworkFrame;
    if (!networkFrame || (!finished && !closeRequest)) {
        return;
    }
    // Both flags are cleared, or an ending noted during the guard time would be sent as soon as it
    // passed.
    if (time <= guardTime) {
        finished = false;
        closeRequest = false;
        return;
    }
    requestStep();
}

bool ContextOverlay::chatLineOpen()
{
    const auto* root = THEROLE ? dynamic_cast<MyRootObject*>(THEROLE->root) : nullptr;
    return root && root->getChatInputLayer();
}

void ContextOverlay::requestStep()
{
    auto* root = THEROLE ? dynamic_cast<MyRootObject*>(THEROLE->root) : nullptr;
    if (root) {
        root->requestOverlayStep(objectUID);
    }
}

void ContextOverlay::endSession()
{
    if (THEROLE) {
        THEROLE->quitReason = NetRole::QUIT_USER;
    }
}
