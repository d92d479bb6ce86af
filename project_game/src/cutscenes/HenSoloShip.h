#pragma once
#include "cutscenes/CutsceneActor.h"
#include "effects/SpaceshipExhaust.h"

// The companion's ship: an actor with a red flame under it at its tail.
class HenSoloShip : public CutsceneActor {
public:
    HenSoloShip();

    void tick(double time, double dt) override;
    // The flame, then the ship over it.
    void render() override;

    SpaceshipExhaust exhaust;
};
