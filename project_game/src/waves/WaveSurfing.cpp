#include "waves/WaveSurfing.h"

#include "base/SessionWorld.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPathTurning.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveSurfing, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveSurfingShowIntro, WaveSurfing, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveSurfingCreateWave, WaveSurfing, RPCWaveCreateWave);

namespace {

// A ride takes six seconds, fast at both ends and slow over the crest.
constexpr float kRideRate = 1.0f / 6;
constexpr double kRowSpacing = 0.35;
constexpr float kBannerLength = 100;

}  // namespace

WaveSurfing::WaveSurfing()
{
    titleTextId = TXT_WAVESURFING;
    cleanSweepEligible = true;
}

void WaveSurfing::local_showIntro()
{
    Wave::local_showIntro();
    const WorldRect visible = controller().getVisibleRect();
    const float w = visible.right - visible.left;
    for (float side : {-1.0f, 1.0f}) {
        showBanner(V3(side * 0.4f * w * zoom, 0, 0), kBannerLength, false);
    }
}

void WaveSurfing::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    Paths paths{};
    for (int32_t i = 0; i < kPaths; ++i) {
        const float t = float(i) / 4;
        paths[size_t(i)] = formation.addToRear<HelperPath>([](HelperPath& p) { p.setMotion(0, 0, 0); },
                                                           [&](HelperPath& p) {
                                                               p.addPoint(V3(-0.55f * w, -0.575f * h * t, 0),
                                                                          V3(0, 200, 0));
                                                               p.addPoint(V3(0, 0.375f * h * t, 0), V3(200, 0, 0));
                                                               p.addPoint(V3(0.55f * w, -0.575f * h * t, 0),
                                                                          V3(0, -200, 0));
                                                           });
    }
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    for (int32_t phase = 0; phase < kPhases; ++phase) {
        buildPhase(*root, paths, phase);
    }
}

void WaveSurfing::buildPhase(GroupFirstN& root, const Paths& paths, int32_t phase)
{
    const int32_t frame = -8 * phase;
    const bool backwards = phase % 2 == 1;
    auto* rows = Formation::addMember<GroupDelay>(
        root, [](GroupDelay& d) { d.construct(0.0, kRowSpacing, kRowSpacing, 1, false); });
    for (int32_t g = 0; g < kGroupsPerPhase; ++g) {
        auto* row = Formation::addMember<EnemyGroup>(*rows, Formation::constructEnemy);
        for (int32_t m = g % 2; m < kPaths; m += 2) {
            Enemy* rider = nullptr;
            if (m % 2 == 0) {
                rider = Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
                    c.setBodySkin(Chicken::BODY_PLAIN, frame);
                    c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
                });
            } else {
                rider = Formation::make<Chick>(Formation::constructEnemy);
            }
            row->addMember(rider);
            Navigator& navigator = *rider->navigator;
            navigator.setOrientation(Navigator::ORIENT_TILT_HALF);
            HelperPath* path = paths[size_t(m)];
            Formation::command<NavFollowPathTurning>(
                navigator,
                [&](NavFollowPathTurning& c) {
                    const float from = backwards ? 1.0f : 0.0f;
                    c.setParameters(path, from, 1 - from, Formation::kSurgeEasing, kRideRate, true);
                },
                [&](NavFollowPathTurning& c) {
                    if (backwards) {
                        c.setHalfTurn(true);
                    }
                });
            Formation::appendRemoval(navigator);
        }
    }
}
