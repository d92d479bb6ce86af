#pragma once
#include "frontend/SettingsScreen.h"

class MenuItemButton;

// More of the high-score table: the world-wide table on the web site, the score upload and the reset of the
// local table, which asks first.
class ContextHighScoreOptions : public SettingsScreen {
public:
    ContextHighScoreOptions();

    void tickContents(double time, double dt) override;

    MenuItemButton* resetItem;
    MenuItemButton* uploadItem;
};
