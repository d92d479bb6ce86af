/*
 * Builds the wave as one tree when it is created: a root group holds three pairs, and a pair holds
 * two moving grids plus one group with the enemies of both bands. The grids fly the path; the
 * enemies are glued to grid knots and have no path of their own. Nothing here runs per frame, so
 * the motion comes from the commands given to the navigators during the build.
 */
#include "waves/WaveUShape.h"

#include "core/Vyr.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "language/TextIds.h"
#include "media/VyrGraphics.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperGrid.h"
#include "objects/NavGlueToGrid.h"
#include "objects/NavGotoBezierSqueeze.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveUShape, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveUShapeShowIntro, WaveUShape, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveUShapeCreateWave, WaveUShape, RPCWaveCreateWave);

namespace {

// A whole arch takes 24 seconds.
constexpr float kArchRate = 1.0f / 24;

}  // namespace

WaveUShape::WaveUShape()
{
    titleTextId = TXT_WAVEUSHAPE;
    cleanSweepEligible = true;
}

void WaveUShape::local_showIntro()
{
    Wave::local_showIntro();
    const VyrGraphics* graphics = vyr->pVyrGraphics;
    // Without graphics both sizes fall back to zero and the banner call still goes ahead.
    const float screenWidth = graphics ? float(graphics->virtualWidth) : 0.0f;
    const float screenHeight = graphics ? float(graphics->virtualHeight) : 0.0f;
    // The height follows the zoom, so at zoom 1.25 the banner sits at -0.5625 of the screen height
    // instead of -0.45. The quarter width is cut to whole units: 1366 gives 341.
    showBanner(V3(0, -0.45f * screenHeight * zoom, 0), float(int32_t(screenWidth) / 4), true);
}

void WaveUShape::local_createWave()
{
    Formation formation(controller());
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    // k counts down because a smaller k means more chickens: 12, 16 and then 24 of the 48 enemies
    // in a pair.
    for (int32_t k = 4; k >= 2; --k) {
        buildPair(formation, *root, k);
    }
}

void WaveUShape::buildPair(Formation& formation, GroupFirstN& root, int32_t k)
{
    const float w = formation.w;
    const float h = formation.h;
    auto* pair = Formation::addMember<EnemyGroup>(root, Formation::constructEnemy);
    // Both bands put their enemies here and both grids bind their lifetime to this group, so it
    // must exist before the first grid is made.
    auto* members = Formation::addMember<EnemyGroup>(*pair, Formation::constructEnemy);
    for (int32_t band = 0; band < 2; ++band) {
        // The first band rises on the left and dives on the right, the second the other way round.
        const float a = band == 0 ? -1.0f : 1.0f;
        const float b = -a;
        const float tx = band == 0 ? 200.0f : -200.0f;
        auto* grid = Formation::make<HelperGrid>(Formation::constructEnemy, [&](HelperGrid& g) {
            g.setGridSize(kBandColumns, kBandRows, 550, 100);
            g.rebuildMesh();
            g.bindLifetimeTo(members);
        });
        pair->addMember(grid);
        grid->navigator->setOrientation(Navigator::ORIENT_NONE);
        Formation::command<NavGotoBezierSqueeze>(
            *grid->navigator, [](NavGotoBezierSqueeze& c) { c.setSpeed(kArchRate, true); },
            [&](NavGotoBezierSqueeze& c) {
                c.setOffCenter(0.5f, 0.5f, InterpolationCurve::Linear);
                // For the first band a is -1: it starts at -0.375 w below the view, climbs,
                // crosses the middle at 0.25 h heading right (tx = 200), and leaves at +0.375 w.
                // The second band has each x and tx negated.
                c.addPoint(V3(0.375f * a * w, -1.265f * h, 0), V3(0, 1, 0));
                c.addPoint(V3(0.375f * a * w, -0.575f * h, 0), V3(0, 200, 0));
                c.addPoint(V3(0, 0.25f * h, 0), V3(tx, 0, 0));
                c.addPoint(V3(0.375f * b * w, -0.575f * h, 0), V3(0, -200, 0));
                c.addPoint(V3(0.375f * b * w, -1.265f * h, 0), V3(0, -1, 0));
                c.setCurveEasing(Formation::kSurgeEasing);
            });
        Formation::appendRemoval(*grid->navigator);
        for (int32_t c = 0; c < kBandColumns; ++c) {
            for (int32_t r = 0; r < kBandRows; ++r) {
                Enemy* member = nullptr;
                // Adding the row shifts the pattern by one column between rows: with k = 3 the
                // chickens stand in columns 0, 3, 6, 9 of row 0 and 2, 5, 8, 11 of row 1.
                if ((c + r) % k == 0) {
                    member = Formation::make<Chicken>(Formation::constructEnemy, [](Chicken& e) {
                        e.setBodySkin(Chicken::BODY_PLAIN, 0);
                        e.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
                    });
                } else {
                    member = Formation::make<Chick>(Formation::constructEnemy);
                }
                members->addMember(member);
                Formation::glueToKnot(*member, grid, c, r);
            }
        }
    }
}
