#pragma once
#include "waves/WavePrefab.h"

// A level-file wave that ends the wind howl the planet opened with: when it starts, the planet's own music
// plays.
class WavePrefabMusic : public WavePrefab {
    VYR_CLASS(WavePrefabMusic)
public:
    void local_createWave() override;
};
