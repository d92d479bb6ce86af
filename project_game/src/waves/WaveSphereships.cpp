#include "waves/WaveSphereships.h"

#include "core/MathConstants.h"
#include "enemies/SphereShip5.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "objects/GroupDelay.h"
#include "objects/NavGotoBezierAngled.h"
#include "objects/NavGotoBezierRandom.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveSphereships, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveSphereshipsCreateWave, WaveSphereships, RPCWaveCreateWave);

namespace {

constexpr float kShipSpeed = 100;
constexpr float kShipTangent = 200;
constexpr int32_t kHops = 3;

// Where a ship enters and leaves: a drawn x from 0.1 W beyond the left edge to 0.1 W beyond the right one.
float drawnX(float w) { return -0.6f * w + THEROLE->random.getF(1.2f * w); }

}  // namespace

WaveSphereships::WaveSphereships()
{
    titleTextId = TXT_WAVESPHERESHIPS;
    cleanSweepEligible = true;
}

void WaveSphereships::local_createWave()
{
    Formation formation(controller());
    auto* root = formation.addToScene<GroupDelay>([](GroupDelay& d) { d.construct(0.0, 1.0, 10.0, 1, true); });
    for (int32_t ship = 0; ship < kShips; ++ship) {
        buildShip(*root, formation.w, formation.h);
    }
}

void WaveSphereships::buildShip(GroupDelay& root, float w, float h)
{
    auto* ship = Formation::addMember<SphereShip5>(root, Formation::constructEnemy);
    Navigator& navigator = *ship->navigator;
    navigator.jumpTo(V3(drawnX(w), 0.65f * h, 0), -kHalfPi, nullptr);
    for (int32_t hop = 0; hop < kHops; ++hop) {
        Formation::command<NavGotoBezierRandom>(
            navigator,
            [](NavGotoBezierRandom& c) { c.setParameters(kShipSpeed, false, -0.9f, 0.9f, 0.9f, -0.6f, kShipTangent); },
            Formation::none);
    }
    const float exitX = drawnX(w);
    Formation::command<NavGotoBezierAngled>(
        navigator, [](NavGotoBezierAngled& c) { c.setParameters(kShipSpeed, false, kShipTangent); },
        [&](NavGotoBezierAngled& c) {
            c.addPoint(V3(), V3(1, 0, 0));
            c.addPoint(V3(exitX, -0.65f * h, 0), V3(0, -100, 0));
        });
    Formation::appendRemoval(navigator);
}
