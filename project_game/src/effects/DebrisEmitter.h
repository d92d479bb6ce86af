#pragma once
#include <cstdint>

#include "effects/ParticleEmitter.h"

class Texture;

// Falling wreckage of one kind: 0 nuts, 1 screws, 2 panels, 3 and 4 glass, 5 eggshell, 6 stone; 7 a
// random one of 0..2, 8 of 3..4 and 9 of 0..5, drawn per piece. Speed and scale share one draw, so the
// fastest pieces (speedA) are the smallest (scaleA).
class DebrisEmitter : public ParticleEmitter {
    VYR_CLASS(DebrisEmitter)
public:
    // A kind outside 0..9 is fatal.
    DebrisEmitter(int32_t kind, int32_t count, float x, float y, float z, float dir, float spread, float speedA,
                  float speedB, float scaleA, float scaleB, bool shrink, double rate, double advance);

    // The sheet of a kind, drawing for the random kinds.
    static Texture* sheetForKind(int32_t kind);
};
