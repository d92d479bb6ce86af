#pragma once
#include <array>
#include <cstdint>

#include "core/BlockPool.h"
#include "core/V3.h"
#include "core/VyrBase.h"

class FlyingSpriteLayer;

// A burning chunk of an explosion, not drawn itself: it flies under gravity and every eighth of a second
// leaves a puff of smoke and fire behind it, into the explosion's three layers, growing smaller and
// changing colour as it burns out. It goes when its life is over and its puffs are gone.
class BurningFragment : public VyrBase, public PoolAllocated {
    VYR_CLASS(BurningFragment)
public:
    // Per layer: the colour at the start and at the end of the fragment's life.
    using Colours = std::array<std::array<uint32_t, 2>, 3>;

    BurningFragment(float x, float y, float z, float angle, float speed, float scale, const Colours& colours,
                    const std::array<FlyingSpriteLayer*, 3>& groups, double rate, double advance);

    void tick(double time, double dt) override;

    std::array<FlyingSpriteLayer*, 3> groups{};
    double accumulator = 0.125;
    double interval = 0.125;
    V3 position;
    V3 previousPosition;
    V3 velocity;
    double rate = 1;
    float scale = 1;
    Colours colours{};

private:
    void leavePuff(float p, float heading);
};
