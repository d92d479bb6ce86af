/*
 * Finishes whichever screen is on top; with no screen it only clicks.
 */
#include "frontend/MenuButton.h"

#include "appdata/Global.h"
#include "scene/ContextManager.h"

void MenuButton::onClick()
{
    MenuItemButton::onClick();
    if (Context* top = global->contextManager->topScreen) {
        top->finished = true;
    }
}
