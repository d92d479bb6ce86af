#pragma once
#include "cutscenes/Cutscene.h"

// The return to earth under an eclipsed sun: while the crew talks, chickens rise from the planet towards the
// ship, more and more of them, with their plucks swelling.
class CutscenePlanetEarthArrive : public Cutscene {
public:
    CutscenePlanetEarthArrive();

    void tickContents(double now, double dt) override;

    // The starfield, the small sun behind a dark ring and the swarm of feathers below it.
    static void addEclipsedSky(Cutscene& scene);

    VyrBase* chickenGroup = nullptr;
    double spawnTimer = 0;
    double spawnInterval = 0.1;

private:
    void riseChickens(double now, double dt);
    // Two chickens at a point near the planet, each with its pluck.
    void spawnChickens(double now);
};
