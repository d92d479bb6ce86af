/*
 * Sets the link first, then asks the screen stack to quit.
 */
#include "frontend/MenuItemLink.h"

#include "appdata/Global.h"
#include "scene/ContextManager.h"

void MenuItemLink::onClick()
{
    MenuItemButton::onClick();
    global->linkText = link;
    global->contextManager->bQuit = true;
}
