#include "frontend/MenuItemLink.h"

#include "appdata/Global.h"
#include "core/ContextManager.h"

void MenuItemLink::onClick()
{
    MenuItemButton::onClick();
    global->linkText = link;
    global->contextManager->bQuit = true;
}
