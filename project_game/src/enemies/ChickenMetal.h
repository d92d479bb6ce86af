#pragma once
#include "enemies/Chicken.h"

// A chicken in armour: tougher, worth more, ricochets when hit and fires a bolt towards a player (turned at
// most pi/8 away from the direction its eggs would fall).
class ChickenMetal : public Chicken {
    VYR_CLASS(ChickenMetal)
public:
    ChickenMetal();

    void local_attack(const V3& from, int32_t parameter) override;

private:
    // Fires the bolt at a player's ship chosen on the server; nothing without one.
    void server_fireBolt(const V3& from);
};
