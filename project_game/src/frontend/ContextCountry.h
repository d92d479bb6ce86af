#pragma once
#include "frontend/SettingsScreen.h"

class MenuItem;
class MenuItemButton;
class Renderable;
class WorldMap;

// The last step of the network wizard: the player's country, chosen from the list or by a click on the world
// map, which places the pushpin and stores the location (the country stays). FINISH ends the wizard once a
// location other than the unset one is known.
class ContextCountry : public SettingsScreen {
public:
    ContextCountry();

    void tickContents(double time, double dt) override;

    WorldMap* map;
    Renderable* crosshair;
    MenuItem* countrySelector;
    MenuItemButton* finishButton;

private:
    void placePushpin();
};
