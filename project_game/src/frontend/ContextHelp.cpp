#include "frontend/ContextHelp.h"

#include "frontend/ContextMain.h"
#include "frontend/MenuItemLink.h"
#include "language/TextIds.h"

ContextHelp::ContextHelp() : SettingsScreen(text(TXT_HELPTITLE))
{
    auto* documentation = new MenuItemLink(0, row(1), 0, text(TXT_DOCUMENTATION), text(TXT_DOCUMENTATIONHINT));
    // Named relative to the program's folder, where the handler that opens it after shutdown looks.
    documentation->link = u"readme.htm";
    addItem(documentation);
    auto* online = new MenuItemLink(0, row(0), 0, text(TXT_ONLINEHELP), text(TXT_ONLINEHELPHINT));
    online->link = ContextMain::sitePage(u"zvk/onlinehelp.php");
    addItem(online);
    addCloseButton(TXT_BACK);
}
