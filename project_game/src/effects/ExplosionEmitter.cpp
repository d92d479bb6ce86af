/*
 * Builds explosions from three sprite layers, filled either by burning fragments that are handed
 * the layers or by a single puff thrown at creation. Both routes start with the private
 * constructor, which makes the layers. tick then watches those layers and ends the emitter when
 * they are empty. throwSmokeAndExplosion is static and can fill other groups without an emitter.
 */
#include "effects/ExplosionEmitter.h"

#include "base/EffectSupport.h"
#include "effects/BurningFragment.h"
#include "effects/DebrisPiece.h"
#include "widgets/FlyingSpriteLayer.h"

VYR_REGISTER_ABSTRACT(ExplosionEmitter, VyrBase);

// Runs before either route adds anything, so the layers are the first children and exist when
// fragments receive them.
ExplosionEmitter::ExplosionEmitter()
{
    for (FlyingSpriteLayer*& layer : layers) {
        layer = new FlyingSpriteLayer();
        addChild(layer);
    }
}

ExplosionEmitter::ExplosionEmitter(Texture* debrisSheet, int32_t count, float x, float y, float z, float dir,
                                   float spread, float speedA, float speedB, float scaleA, float scaleB,
                                   uint32_t colour1Start, uint32_t colour1End, uint32_t colour2Start,
                                   uint32_t colour2End, uint32_t colour3Start, uint32_t colour3End, double rate,
                                   double advance)
    : ExplosionEmitter()
{
    const BurningFragment::Colours colours{{{colour1Start, colour1End}, {colour2Start, colour2End},
                                            {colour3Start, colour3End}}};
    for (int32_t i = 0; i < count; ++i) {
        const float u1 = randomFraction();
        // f lies between 0.25 and 1 and leans towards 1; u1 = 0.5 gives 0.8125. It moves speed
        // from speedB towards speedA but scale from scaleA towards scaleB. With speeds A 200 and B
        // 100 and scales A 1 and B 2, f = 0.25 gives speed 125, scale 1.25 and 0.4375 of the rate.
        const float f = 1 - 0.75f * u1 * u1;
        const float angle = dir + spread * (randomFraction() - 0.5f);
        const float speed = speedB + (speedA - speedB) * f;
        const float scale = scaleA + f * (scaleB - scaleA);
        const double pieceRate = rate * (0.25 + 0.75 * f);
        addChild(new BurningFragment(x, y, z, angle, speed, scale, colours, layers, pieceRate, advance));
        if (debrisSheet != nullptr) {
            // Reuses the fragment's draws, so both are launched with the same angle and speed.
            addChild(new DebrisPiece(debrisSheet, x, y, z, angle, speed, scale, true, pieceRate, advance));
        }
    }
}

ExplosionEmitter* ExplosionEmitter::createSmokeAndExplosion(int32_t count, float x, float y, float z, float distA,
                                                            float distB, float dir, float spread, float scaleA,
                                                            float scaleB, uint32_t colour1, uint32_t colour2,
                                                            uint32_t colour3, FlyingSpriteLayer* group1,
                                                            FlyingSpriteLayer* group2, FlyingSpriteLayer* group3,
                                                            double rateA, double rateB)
{
    // The emitter is returned without a parent, so the caller has to take it over. When all three
    // groups are given, its own layers stay empty and its first tick marks it for deletion.
    auto* emitter = new ExplosionEmitter();
    const std::array<FlyingSpriteLayer*, 3> groups{group1 != nullptr ? group1 : emitter->layers[0],
                                                   group2 != nullptr ? group2 : emitter->layers[1],
                                                   group3 != nullptr ? group3 : emitter->layers[2]};
    throwSmokeAndExplosion(count, x, y, z, distA, distB, dir, spread, scaleA, scaleB, colour1, colour2, colour3, groups,
                           rateA, rateB);
    return emitter;
}

void ExplosionEmitter::throwSmokeAndExplosion(int32_t count, float x, float y, float z, float distA, float distB,
                                              float dir, float spread, float scaleA, float scaleB, uint32_t colour1,
                                              uint32_t colour2, uint32_t colour3,
                                              const std::array<FlyingSpriteLayer*, 3>& groups, double rateA,
                                              double rateB)
{
    Texture* smoke = findSheet(u"smoke");
    Texture* explosion = findSheet(u"explosion");
    const bool detailedSmoke = graphicsDetail() >= 1;
    for (int32_t i = 0; i < count; ++i) {
        // One draw serves all layers, so the smoke and fire of a puff are thrown together.
        const BurstDraw d = drawBurst(dir, spread, distA, distB, rateA, rateB, scaleA, scaleB, true);
        if (detailedSmoke && colour1 != 0) {
            const float grow = 1 + 0.5f * randomFraction();
            groups[0]->add(x, y, z, d.distance, d.angle, d.scale * grow, colour1, smoke, d.rate * 1.25);
        }
        if (colour2 != 0) {
            groups[1]->add(x, y, z, d.distance, d.angle, d.scale, colour2, smoke, d.rate);
        }
        if (colour3 != 0) {
            groups[2]->add(x, y, z, d.distance, d.angle, d.scale, colour3, explosion, d.rate);
        }
    }
}

void ExplosionEmitter::tick(double time, double dt)
{
    // The base tick runs before the layers are checked, so the check sees their state after it.
    // Fragments, debris and groups supplied by the caller do not keep the emitter alive.
    VyrBase::tick(time, dt);
    for (const FlyingSpriteLayer* layer : layers) {
        if (!layer->empty()) {
            return;
        }
    }
    bPendingDelete = true;
}
