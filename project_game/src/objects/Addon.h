#pragma once
#include "base/GameObject.h"

// A game object that belongs to a player's ship and acts around it (shields, the invulnerability ring).
class Addon : public GameObject {
    VYR_CLASS(Addon)
public:
    // The ship draws the add-ons with this flag after itself.
    bool drawnByShip = false;
    // The ship is invulnerable while it carries an add-on with this flag.
    bool givesInvulnerability = false;
};
