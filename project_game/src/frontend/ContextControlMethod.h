#pragma once
#include "frontend/SettingsScreen.h"

class MenuItem;
class VyrBase;

// How a touch screen steers and fires, with a description of each current choice, and the dragging
// sensitivity.
class ContextControlMethod : public SettingsScreen {
public:
    ContextControlMethod();

    void tickContents(double time, double dt) override;
    // Replaces the two descriptions by those of the current control method and firing mode.
    void rebuildDescriptions();

    MenuItem* methodItem;
    MenuItem* firingItem;
    VyrBase* descriptions;
};
