/*
 * Gives the effect benchmarks a per-thread CPU clock, a recursive count of live objects and a
 * fixed set of death effects to load a scene with.
 */
#include "BenchSupport.h"

#include <time.h>

#include "base/EffectSupport.h"
#include "effects/DebrisEmitter.h"
#include "effects/ExplosionEmitter.h"
#include "effects/SparkBurstEffect.h"
#include "widgets/FlyingSpriteLayer.h"

double threadSeconds()
{
    // Only the difference between two calls on the same thread is meaningful.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int64_t countPieces(const BasicLink& node)
{
    int64_t n = 1;
    // A layer's sprites sit in its own container, not among its child nodes, so the walk below
    // would miss them.
    if (const auto* layer = dynamic_cast<const FlyingSpriteLayer*>(&node)) {
        n += static_cast<int64_t>(layer->sprites().size());
    }
    for (const BasicLink* c = node.firstChild; c != nullptr; c = c->next) {
        n += countPieces(*c);
    }
    return n;
}

void throwDeathEffects(VyrBase& scene, float x, float y)
{
    scene.addChild(new ExplosionEmitter(findSheet(u"debrisPanel"), 8, x, y, 0, 1.5708f, 3.0f, 300, 100, 1, 2,
                                        0xFF202020, 0xFF101010, 0xFF604020, 0xFF302010, 0xFFFFC040, 0xFFFF2000, 1.5, 0));
    scene.addChild(new DebrisEmitter(9, 12, x, y, 0, 1.5708f, 3.0f, 400, 150, 1, 2, true, 1, 0));
    scene.addChild(new SparkBurstEffect(10, x, y, 0, 40, 120, 0, 6.2831855f, 0, 3, 2));
}
