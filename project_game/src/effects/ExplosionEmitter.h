#pragma once
#include <array>
#include <cstdint>

#include "core/VyrBase.h"

class FlyingSpriteLayer;

class Texture;

// A fiery explosion in three layers drawn in order: smoke (1), more smoke (2), fire (3). Its own three
// layer nodes are its first children; burning fragments (and, with a sheet, debris) follow them. It goes
// once none of its layers holds a sprite any more.
class ExplosionEmitter : public VyrBase {
    VYR_CLASS(ExplosionEmitter)
public:
    // Burning fragments thrown over the window dir +- spread/2, each trailing smoke and fire into the layers
    // while its colours blend from their start to their end value; with a debris sheet, a debris piece
    // flies with each fragment.
    ExplosionEmitter(Texture* debrisSheet, int32_t count, float x, float y, float z, float dir, float spread,
                     float speedA, float speedB, float scaleA, float scaleB, uint32_t colour1Start,
                     uint32_t colour1End, uint32_t colour2Start, uint32_t colour2End, uint32_t colour3Start,
                     uint32_t colour3End, double rate, double advance);

    // A puff of smoke and fire sprites over a fan. Layer k takes its sprites into groupK, or into the
    // emitter's own layer k when groupK is null; colourK of 0 leaves layer k out, and layer 1 (a larger,
    // shorter-lived smoke) exists only at a graphics detail of 1 or more.
    static ExplosionEmitter* createSmokeAndExplosion(int32_t count, float x, float y, float z, float distA, float distB,
                                                     float dir, float spread, float scaleA, float scaleB,
                                                     uint32_t colour1, uint32_t colour2, uint32_t colour3,
                                                     FlyingSpriteLayer* group1, FlyingSpriteLayer* group2,
                                                     FlyingSpriteLayer* group3, double rateA, double rateB);
    // The sprites of createSmokeAndExplosion alone, thrown into the three groups (each must exist): a puff whose
    // groups are all given needs no emitter of its own.
    static void throwSmokeAndExplosion(int32_t count, float x, float y, float z, float distA, float distB, float dir,
                                       float spread, float scaleA, float scaleB, uint32_t colour1, uint32_t colour2,
                                       uint32_t colour3, const std::array<FlyingSpriteLayer*, 3>& groups, double rateA,
                                       double rateB);

    void tick(double time, double dt) override;

    std::array<FlyingSpriteLayer*, 3> layers{};

private:
    ExplosionEmitter();
};
