#pragma once
#include "frontend/SettingsScreen.h"

class MenuItem;
class MenuItemButton;
class MenuItemSelector;

// The network wizard's configuration step: the kind of internet connection, which limits the players of a
// game the machine hosts, the largest number of players, and the country. NEXT goes on to the country map.
class ContextNetConfig : public SettingsScreen {
public:
    ContextNetConfig();

    void tickContents(double time, double dt) override;
    // The connection's player limit becomes the maximum players and the selector's top.
    void limitMaxPlayers();

    MenuItemButton* nextButton;
    MenuItem* connectionSelector;
    MenuItemSelector* maxPlayersSelector;
};
