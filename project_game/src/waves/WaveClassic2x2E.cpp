/*
 * Places clusters in two rows and queues for each pilot a flight to the cluster's centre, followed
 * by four stops with a rest after each. Nothing moves the cluster as a whole: its turn and its
 * sinking come from the stop positions worked out per pilot. The delay group releases the four
 * pilots a quarter of a second apart, so their hops follow one another instead of falling
 * together.
 */
#include "waves/WaveClassic2x2E.h"

#include <cmath>

#include "core/MathConstants.h"
#include "enemies/ChickenPilot.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/NavDelay.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavStatic.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveClassic2x2E, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveClassic2x2ECreateWave, WaveClassic2x2E, RPCWaveCreateWave);

namespace {

constexpr int32_t kClusterColumns = 6;
constexpr int32_t kClusterRows = 2;
// Each hop sinks the cluster this much further below its home.
constexpr float kHopDrop = 50;

}  // namespace

WaveClassic2x2E::WaveClassic2x2E() { titleTextId = TXT_WAVECLASSIC2X2E; }

void WaveClassic2x2E::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    const float corner = Formation::clusterCornerRadius();
    for (int32_t i = 0; i < kClusterColumns; ++i) {
        const float d = i < kClusterColumns / 2 ? -1.0f : 1.0f;
        // Columns stand 120 apart, from -300 to 300; the 5 is kClusterColumns - 1 and has to
        // follow a change of that count.
        const float x = 600.0f * float(i) / 5 - 300;
        for (int32_t j = 0; j < kClusterRows; ++j) {
            const float y = 60.0f - 120.0f * float(j) + 0.3f * h;
            auto* cluster =
                formation.addToScene<GroupDelay>([](GroupDelay& g) { g.construct(0.0, 0.25, 0.25, 1, false); });
            for (int32_t c = 0; c < 4; ++c) {
                const auto dress = [&](ChickenPilot& p) {
                    p.setBodySkin(Chicken::BODY_PILOT, -8 * c);
                    p.setFaceSkin(1);
                    p.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
                };
                auto* pilot = Formation::addMember<ChickenPilot>(*cluster, Formation::constructEnemy, dress);
                Navigator& navigator = *pilot->navigator;
                navigator.setOrientation(Navigator::ORIENT_TILT_HALF);
                navigator.setLoopMode(2);
                Formation::command<NavGotoBezier>(
                    navigator, [](NavGotoBezier& e) { e.setSpeed(0.5f, true); },
                    [&](NavGotoBezier& e) {
                        e.addPoint(V3(0.55f * w * d, -0.575f * h, 0), V3(0, 400, 0));
                        e.addPoint(V3(x, y, 0), V3(0, 100, 0));
                        e.setDuration(1.5);
                    });
                for (int32_t k = 0; k < 4; ++k) {
                    // Pilot c begins at 135 + 90c degrees and moves on 90 per hop, to the angle
                    // pilot c + 1 had one hop earlier: pilot 0 goes through 135, 225, 315 and 45.
                    const float a = 3 * kPi / 4 + float(c + k) * kHalfPi;
                    // The drop depends on k alone, so the stops lie 0, 50, 100 and 150 below home,
                    // and a repeated round begins at home height again.
                    const V3 at(x + corner * std::cos(a), y - kHopDrop * float(k) + corner * std::sin(a), 0);
                    Formation::command<NavStatic>(
                        navigator, [&](NavStatic& s) { s.setParameters(at, kHalfPi); },
                        [](NavStatic& s) {
                            s.setInfluence(InterpolationCurve::SineInOut, 2.0f);
                            s.setDuration(0.5);
                        });
                    Formation::command<NavDelay>(navigator, [](NavDelay& r) { r.setParameters(0.5); }, Formation::none);
                }
            }
        }
    }
}
