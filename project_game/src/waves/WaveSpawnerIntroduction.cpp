#include "waves/WaveSpawnerIntroduction.h"

#include <array>
#include <cmath>

#include "core/MathConstants.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "language/TextIds.h"
#include "objects/GroupSpawner.h"
#include "objects/HelperGrid.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavRotate.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveSpawnerIntroduction, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveSpawnerIntroductionCreateWave, WaveSpawnerIntroduction, RPCWaveCreateWave);

namespace {

constexpr int32_t kSpawnerGridColumns = 5;
constexpr int32_t kSpawnerGridRows = 4;
// The chickens' body frame of each batch.
constexpr std::array<int32_t, 3> kBatchFrames = {-4, 4, 12};

}  // namespace

WaveSpawnerIntroduction::WaveSpawnerIntroduction() { titleTextId = TXT_WAVESPAWNERINTRODUCTION; }

void WaveSpawnerIntroduction::local_createWave()
{
    Formation formation(controller());
    std::array<HelperGrid*, 2> grids{};
    std::array<V3, 2> places{};
    for (int32_t g = 0; g < 2; ++g) {
        places[size_t(g)] = V3(-200.0f + 400.0f * float(g), 50, 0);
        grids[size_t(g)] = formation.addToScene<HelperGrid>(Formation::constructEnemy, [&](HelperGrid& grid) {
            grid.setGridSize(kSpawnerGridColumns, kSpawnerGridRows, 200, 200);
            grid.setHeadingOptions(true, false);
            grid.setPostEffectWave(kHalfPi, float(g) * kPi, 25, 0, kPi, {1, 0, 1, 0, 1, 0, 1, 0});
            grid.rebuildMesh();
            grid.navigator->jumpTo(places[size_t(g)], 0, nullptr);
        });
    }
    // The portal comes down to the centre in four seconds and spins there.
    auto* portal = formation.addToScene<GroupSpawner>(
        [](GroupSpawner& s) { s.construct(4.0, 0.6, 0.1, 4, 2); },
        [](GroupSpawner& s) { s.setRefill(0, kBatchSize); });
    portal->setSecondary();
    Formation::command<NavGotoBezier>(
        *portal->navigator, [](NavGotoBezier& c) { c.setSpeed(0.25f, true); },
        [&](NavGotoBezier& c) {
            c.addPoint(V3(0, 0.575f * formation.h, 0), V3(0, -300, 0));
            c.addPoint(V3(), V3(0, -1, 0));
        });
    auto* spin = Formation::command<NavRotate>(
        *portal->navigator, [](NavRotate& c) { c.setParameters(1.0f); }, Formation::none);
    spin->setInfluence(InterpolationCurve::Linear, 0.5f);

    for (int32_t frame : kBatchFrames) {
        for (int32_t c = 0; c < kSpawnerGridColumns; ++c) {
            for (int32_t r = 0; r < kSpawnerGridRows; ++r) {
                for (int32_t g = 0; g < 2; ++g) {
                    // The two grids fill mirror-wise.
                    const int32_t k = g == 0 ? c : kSpawnerGridColumns - 1 - c;
                    HelperGrid* grid = grids[size_t(g)];
                    const V3 knot = grid->getKnotPosition(k, r, nullptr, true) + places[size_t(g)];
                    Enemy* member = nullptr;
                    if ((c + r) % 2 == 0) {
                        member = Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& e) {
                            e.setBodySkin(Chicken::BODY_PLAIN, frame);
                            e.setTurnMode(Chicken::TURN_RANDOM);
                        });
                    } else {
                        member = Formation::make<Chick>(Formation::constructEnemy);
                    }
                    portal->addMember(member);
                    const float a = std::atan2(knot.y, knot.x);
                    Formation::command<NavGotoBezier>(
                        *member->navigator, [](NavGotoBezier& e) { e.setSpeed(1.0f, true); },
                        [&](NavGotoBezier& e) {
                            e.addPoint(V3(), V3(100 * std::cos(a), 100 * std::sin(a), 0));
                            e.addPoint(knot, V3(0, 100, 0));
                            e.setDuration(0.5);
                        });
                    Formation::glueToKnot(*member, grid, k, r,
                                          [](NavGlueToGrid& e) { e.setInfluence(InterpolationCurve::QuadIn, 2.0f); });
                }
            }
        }
    }
}
