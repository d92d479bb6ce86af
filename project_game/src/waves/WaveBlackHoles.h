#pragma once
#include <cstdint>
#include <span>

#include "waves/WaveVariantZoom.h"

class Enemy;
class Formation;
class Portal;

// Three portals (four and seen from further out on the second use) wander about the screen while groups of ten
// leap from one portal to the next, one group at a time.
class WaveBlackHoles : public WaveVariantZoom {
    VYR_CLASS(WaveBlackHoles)
public:
    static constexpr int32_t kFirstUsePortals = 3;
    static constexpr int32_t kGroupSize = 10;
    // How long an enemy is drawn from one portal to the next.
    static constexpr double kLeapSeconds = 2.0;
    // The size of the table the wave keeps its portals in.
    static constexpr int32_t kPortalTable = 10;

    WaveBlackHoles();
    void local_createWave() override;

private:
    static Portal* addPortal(Formation& formation, int32_t index, int32_t count);
    static Enemy* makeLeaper(int32_t group, int32_t j);
    static void addLeaps(Enemy& leaper, std::span<Portal* const> portals);
};
