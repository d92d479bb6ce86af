/*
 * Fills the menu with doors to the settings screens and handles the remaining items itself.
 * addDoor() receives a function for each screen, so a screen is made only when that function is
 * called. tickContents() lets the base work first and then takes the clicks on the wizard,
 * language and help items.
 */
#include "frontend/ContextOptions.h"

#include "appdata/Global.h"
#include "core/Vyr.h"
#include "frontend/ContextControls.h"
#include "frontend/ContextGameplayOptions.h"
#include "frontend/ContextGraphics.h"
#include "frontend/ContextHelp.h"
#include "frontend/ContextSound.h"
#include "frontend/GameStartHook.h"
#include "language/TextIds.h"
#include "scene/ContextManager.h"
#include "widgets/MenuItemButton.h"

ContextOptions::ContextOptions() : SettingsScreen(text(TXT_OPTIONS))
{
    addDoor(0, row(2), text(TXT_GAMEPLAY), [] { return new ContextGameplayOptions(); });
    addDoor(0, row(1), text(TXT_CONTROLS), [] { return new ContextControls(); });
    addDoor(0, row(0), text(TXT_GRAPHICS), [] { return new ContextGraphics(); });
    addDoor(0, row(-1), text(TXT_SOUND), [] { return new ContextSound(); });
    networkWizardItem = addButton(0, row(-2), text(TXT_NETWORKWIZARD));
    if (vyr->singleLanguage < 0) {
        languageItem = addButton(0, row(-3), text(TXT_CHANGELANGUAGE));
    }
    helpItem = addButton(0, static_cast<float>(-cornerY), text(TXT_HELP), kCornerItemWidth);
    addCloseButton(TXT_BACK);
}

void ContextOptions::tickContents(double time, double dt)
{
    SettingsScreen::tickContents(time, dt);
    // The wizard lives in the online tier, which the start hook reaches.
    if (takeClick(networkWizardItem)) {
        GameStartHook::openNetworkWizard();
    }
    // The null test must come first, as the item is absent in single-language mode. The default
    // language is reset before the restart is requested, so that the engine asks for one again.
    if (languageItem && takeClick(languageItem)) {
        vyr->defaultLanguage = -1;
        bRestartEngine = true;
    }
    if (takeClick(helpItem)) {
        global->contextManager->push(new ContextHelp());
    }
}
