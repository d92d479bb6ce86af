#include "waves/WaveCentipede.h"

#include "core/MathConstants.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenPilot.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPathTurning.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveCentipede, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveCentipedeShowIntro, WaveCentipede, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveCentipedeCreateWave, WaveCentipede, RPCWaveCreateWave);

namespace {

// The whole climb takes sixteen seconds; segments follow one another a fifth of a second apart.
constexpr float kClimbRate = 0.0625f;
constexpr double kSegmentSpacing = 0.2;
constexpr int32_t kZigzagPairs = 4;
constexpr float kZigzagStep = 50;

}  // namespace

WaveCentipede::WaveCentipede()
{
    titleTextId = TXT_WAVECENTIPEDE;
    cleanSweepEligible = true;
}

void WaveCentipede::local_showIntro()
{
    Wave::local_showIntro();
    starfieldDirection = -kHalfPi;
    zoom = 1.0f;
}

void WaveCentipede::local_createWave()
{
    Formation formation(controller());
    const float h = formation.h;
    // Runs to and fro along the bottom, each one step higher and narrower, then straight up out of the view.
    auto* path = formation.addToRear<HelperPath>([](HelperPath& p) { p.setMotion(2, 0, 0); },
                                                 [&](HelperPath& p) {
                                                     float x = 0.55f * formation.w;
                                                     float y = 50 - 0.5f * h;
                                                     for (int32_t r = 0; r < kZigzagPairs; ++r) {
                                                         p.addPoint(V3(-x, y, 0), V3(25, 0, 0));
                                                         p.addPoint(V3(0, y, 0), V3(0.33f * x, 0, 0));
                                                         p.addPoint(V3(x, y, 0), V3(25, 0, 0));
                                                         y += kZigzagStep;
                                                         x -= kZigzagStep;
                                                         p.addPoint(V3(x, y, 0), V3(-25, 0, 0));
                                                         p.addPoint(V3(0, y, 0), V3(-0.33f * x, 0, 0));
                                                         if (r < kZigzagPairs - 1) {
                                                             p.addPoint(V3(-x, y, 0), V3(-25, 0, 0));
                                                         }
                                                         y += kZigzagStep;
                                                         x -= kZigzagStep;
                                                     }
                                                     p.addPoint(V3(0, y, 0), V3(0, 25, 0));
                                                     p.addPoint(V3(0, 0.575f * h, 0), V3(0, 25, 0));
                                                 });
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    for (int32_t g = 0; g < kChains; ++g) {
        auto* chain = Formation::addMember<GroupDelay>(
            *root, [](GroupDelay& d) { d.construct(0.0, kSegmentSpacing, kSegmentSpacing, 1, false); });
        for (int32_t e = 0; e < 12 * (g + 1); ++e) {
            Enemy* segment = makeSegment(g, e);
            chain->addMember(segment);
            Formation::command<NavFollowPathTurning>(
                *segment->navigator,
                [&](NavFollowPathTurning& c) {
                    c.setParameters(path, 0, 1, InterpolationCurve::Linear, kClimbRate, true);
                },
                Formation::none);
            Formation::appendRemoval(*segment->navigator);
        }
    }
}

Enemy* WaveCentipede::makeSegment(int32_t g, int32_t e)
{
    if (g == 0) {
        return Formation::make<Chick>(Formation::constructEnemy);
    }
    if (g == 1 || (g == 2 && e % 2 == 0)) {
        return Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
            c.setBodySkin(Chicken::BODY_PLAIN, e + 12);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
    }
    return Formation::make<ChickenPilot>(Formation::constructEnemy, [&](ChickenPilot& c) {
        c.setBodySkin(Chicken::BODY_PILOT, e + 36);
        c.setFaceSkin(1);
        c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
    });
}
