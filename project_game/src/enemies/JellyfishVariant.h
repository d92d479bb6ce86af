#pragma once
#include "enemies/Jellyfish.h"

// The jellyfish of a boss's swarm: worth 1 point and not counted in the wave.
class JellyfishVariant : public Jellyfish {
    VYR_CLASS(JellyfishVariant)
public:
    JellyfishVariant();
};
