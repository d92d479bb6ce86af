#pragma once
#include "frontend/SettingsScreen.h"

class MenuItemButton;

// The options menu: the doors to the gameplay, controls, graphics and sound screens, to the network wizard
// and to help, and, when the program offers several languages, the language item, which asks for the
// language again by restarting the engine.
class ContextOptions : public SettingsScreen {
public:
    ContextOptions();

    void tickContents(double time, double dt) override;

    MenuItemButton* networkWizardItem;
    // Null in single-language mode.
    MenuItemButton* languageItem = nullptr;
    MenuItemButton* helpItem;
};
