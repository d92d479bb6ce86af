#include "waves/WaveSwimming5.h"

#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "objects/GroupDelay.h"
#include "objects/HelperGrid.h"
#include "objects/NavGlueToGrid.h"
#include "objects/NavGotoBezierSqueeze.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveSwimming5, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveSwimming5CreateWave, WaveSwimming5, RPCWaveCreateWave);

namespace {

// A school's swim takes sixteen seconds whatever its length.
constexpr float kSwimRate = 0.0625f;
constexpr int32_t kMaxPathPoints = 999;

}  // namespace

WaveSwimming5::WaveSwimming5()
{
    titleTextId = TXT_WAVESWIMMING5;
    cleanSweepEligible = true;
}

void WaveSwimming5::local_createWave()
{
    Formation formation(controller());
    auto* root = formation.addToScene<GroupDelay>([](GroupDelay& d) { d.construct(0.0, 1.0, 8.0, 1, true); });
    for (int32_t school = 0; school < kSchools; ++school) {
        buildSchool(*root, formation.w, formation.h, school);
    }
}

void WaveSwimming5::buildSchool(GroupDelay& root, float w, float h, int32_t school)
{
    NetRandom& random = THEROLE->random;
    const int32_t columns = 2 + int32_t(random.getI(7));
    const int32_t rows = 2 + int32_t(random.getI(3));
    const int32_t gridWidth = 60 * (columns - 1);
    const int32_t gridHeight = 50 * (rows - 1);
    const float s = school % 2 == 0 ? -1.0f : 1.0f;
    const float y0 = -h / 8 + random.getF(0.375f * h);

    auto* whole = Formation::addMember<EnemyGroup>(root, Formation::constructEnemy);
    auto* members = Formation::addMember<EnemyGroup>(*whole, Formation::constructEnemy);
    auto* grid = Formation::make<HelperGrid>(Formation::constructEnemy, [&](HelperGrid& g) {
        g.setGridSize(columns, rows, float(gridWidth), float(gridHeight));
        g.setThicknessBulge(0.6f, 0.6f, 0.5f);
        g.rebuildMesh();
        g.bindLifetimeTo(members);
    });
    whole->addMember(grid);
    grid->navigator->setOrientation(Navigator::ORIENT_NONE);
    // A zigzag from beyond one side of the view to beyond the other.
    Formation::command<NavGotoBezierSqueeze>(
        *grid->navigator, [](NavGotoBezierSqueeze& c) { c.setSpeed(kSwimRate, true); },
        [&](NavGotoBezierSqueeze& c) {
            c.setCurveEasing(Formation::kSurgeEasing);
            const float reach = 0.55f * w + float(gridWidth) / 2;
            const float step = w / 8;
            for (int32_t j = 0; j < kMaxPathPoints; ++j) {
                const float x = -reach + float(j) * step;
                c.addPoint(V3(s * x, j % 2 == 0 ? y0 - 10 : y0 + 10, 0), V3(s * 0.333f * step, 0, 0));
                if (x > reach) {
                    break;
                }
            }
        });
    Formation::appendRemoval(*grid->navigator);

    for (int32_t c = 0; c < columns; ++c) {
        for (int32_t r = 0; r < rows; ++r) {
            Enemy* member = nullptr;
            if (c > 0 && c < columns - 1) {
                member = Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& k) {
                    k.setBodySkin(Chicken::BODY_PLAIN, -2 * c);
                    k.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
                });
            } else {
                member = Formation::make<Chick>(Formation::constructEnemy);
            }
            members->addMember(member);
            Formation::glueToKnot(*member, grid, c, r);
        }
    }
}
