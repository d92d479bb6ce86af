#include "waves/WaveVerticalFences.h"

#include "core/MathConstants.h"
#include "enemies/BarrierSphere.h"
#include "enemies/Fence.h"
#include "enemies/UfoSaucerChick.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "objects/GroupFirstN.h"
#include "objects/NavGotoBezierRandom.h"
#include "objects/NavStatic.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveVerticalFences, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveVerticalFencesCreateWave, WaveVerticalFences, RPCWaveCreateWave);

namespace {

// A unit drifts to random places on the centre line, within 0.8 half widths of the centre.
constexpr float kDriftSpeed = 100;
constexpr float kDriftReach = 0.8f;
constexpr float kDriftTangent = 200;
// Saucer and sphere start just above the top edge; the saucer settles 0.4 H above the carrier.
constexpr float kStartHeight = 0.575f;
constexpr float kSaucerHeight = 0.4f;
constexpr float kSaucerRate = 1.0f;
// The sphere sinks to a random depth of up to 0.8 half heights below the carrier.
constexpr float kSphereDepth = -0.8f;
constexpr float kSphereRate = 0.25f;
constexpr float kFenceMargin = 35;

}  // namespace

WaveVerticalFences::WaveVerticalFences() { titleTextId = TXT_WAVEVERTICALFENCES; }

void WaveVerticalFences::local_createWave()
{
    Formation formation(controller());
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    for (int32_t g = 0; g < kGroups; ++g) {
        auto* group = Formation::addMember<EnemyGroup>(*root, Formation::constructEnemy);
        for (int32_t unit = 0; unit < kFirstGroupUnits + g; ++unit) {
            buildUnit(formation, *group, unit);
        }
    }
}

void WaveVerticalFences::buildUnit(const Formation& formation, EnemyGroup& group, int32_t unit)
{
    const float h = formation.h;
    const V3 start(0, kStartHeight * h, 0);
    auto* carrier = Formation::addMember<EnemyGroup>(group, Formation::constructEnemy);
    carrier->navigator->setOrientation(Navigator::ORIENT_NONE);
    carrier->navigator->setLoopMode(1);
    Formation::command<NavGotoBezierRandom>(
        *carrier->navigator,
        [](NavGotoBezierRandom& c) {
            c.setParameters(kDriftSpeed, false, -kDriftReach, 0, kDriftReach, 0, kDriftTangent);
        },
        Formation::none);

    auto* saucer = Formation::addMember<UfoSaucerChick>(*carrier, Formation::constructEnemy);
    saucer->navigator->setOrientation(Navigator::ORIENT_NONE);
    saucer->navigator->jumpTo(start, 0, carrier);
    Formation::command<NavStatic>(
        *saucer->navigator, [&](NavStatic& c) { c.setParameters(V3(0, kSaucerHeight * h, 0), 0); },
        [&](NavStatic& c) {
            c.setInfluence(InterpolationCurve::QuadOut, kSaucerRate);
            c.setAttachedFormation(carrier);
        });

    // The sphere hangs from the saucer: it vanishes when the saucer is gone.
    NetRandom& random = THEROLE->random;
    auto* sphere = Formation::addMember<BarrierSphere>(*carrier, [&](BarrierSphere& b) {
        b.construct(saucer, 1.0f, 1.0f, 0, random.getF(kTwoPi));
    });
    sphere->navigator->jumpTo(start, 0, carrier);
    Formation::command<NavStatic>(
        *sphere->navigator,
        [&](NavStatic& c) { c.setParameters(V3(0, random.getFRange(kSphereDepth, 0.0f) * h / 2, 0), 0); },
        [&](NavStatic& c) {
            c.setInfluence(InterpolationCurve::QuadOut, kSphereRate);
            c.setAttachedFormation(carrier);
        });

    // The fence is a plain child of the group, not a member: the group lasts until its fences are gone too.
    auto* fence = Formation::make<Fence>([&](Fence& f) {
        f.construct(saucer, sphere, kFenceMargin, 1.0f, kFenceOn, kFenceOff, kFirstSwitchOn + kSwitchOnStep * unit);
    });
    group.local_addChild(fence);
}
