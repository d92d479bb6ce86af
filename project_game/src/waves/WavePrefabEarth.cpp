/*
 * Adds built formations to the level-file wave, chosen by variant. The intro extends the base one
 * with a speech bubble and, for variant 0, a banner. Creation lays out a grid, fills it row by row
 * through createEnemy, which hands each place to the variant's own function, and gives the
 * occupants a flight to their knot followed by glue to the grid. Variants from kFormationVariants
 * on build nothing here and rely on the inherited level triggers.
 */
#include "waves/WavePrefabEarth.h"

#include <cstdlib>

#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Vyr.h"
#include "enemies/Astronaut.h"
#include "enemies/BarrierSphere.h"
#include "enemies/Chaingun.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenMetal.h"
#include "enemies/ChickenPilot.h"
#include "enemies/EggshellVariant.h"
#include "enemies/EnemyDummy.h"
#include "enemies/Safebox.h"
#include "enemies/SphereShip5.h"
#include "enemies/UfoSaucerChick.h"
#include "enemies/UfoSaucerChicken.h"
#include "language/TextIds.h"
#include "media/VyrGraphics.h"
#include "net/NetRole.h"
#include "objects/GroupDelay.h"
#include "objects/HelperGrid.h"
#include "objects/NavGotoBezier.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WavePrefabEarth, WavePrefab);
GAME_REGISTER_OWN_CALL(RPCWavePrefabEarthShowIntro, WavePrefabEarth, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWavePrefabEarthCreateWave, WavePrefabEarth, RPCWaveCreateWave);

namespace {

constexpr float kGridWidth = 600;
constexpr float kGridHeight = 150;
// A row starts releasing this much later than the row below it; its members leave this far apart.
constexpr double kRowDelay = 1.1;
// Eleven intervals of 0.1 make up the 1.1 of kRowDelay, so a row of eleven has just been released
// when the next one begins.
constexpr double kMemberInterval = 0.1;

// A chicken of the class dressed with the body (kind and frame), optionally a face and a brightness, turning
// after this side's ship.
template <class T>
Enemy* chicken(int32_t body, int32_t frame, int32_t face = 0, float brightness = 0)
{
    // Zero for face or brightness means leave it unset, so neither can be set to 0 through this
    // helper.
    return Formation::make<T>(Formation::constructEnemy, [=](T& c) {
        c.setBodySkin(body, frame);
        if (face > 0) {
            c.setFaceSkin(face);
        }
        if (brightness > 0) {
            c.setBrightness(brightness);
        }
        c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
    });
}

// An enemy of the class with its plain construct call and the navigator's orientation (none: left as it is).
template <class T>
Enemy* plain(int32_t orientation = -1)
{
    T* enemy = Formation::make<T>(Formation::constructEnemy);
    // The sentinel is negative so that an orientation constant of 0 would still be applied.
    if (orientation >= 0) {
        enemy->navigator->setOrientation(orientation);
    }
    return enemy;
}

// A gap is a real object and not null, because the caller adds the result to a row and commands
// its navigator without a check. It also uses up a release slot, so the timing of the others does
// not shift.
Enemy* empty() { return plain<EnemyDummy>(); }

bool even(int32_t n) { return n % 2 == 0; }

// A checkerboard: chickens stand where column and row have the same parity. Their frame falls from
// 12 on the top row to 0 on the bottom one.
Enemy* variant0(int32_t c, int32_t r)
{
    return even(c) == even(r) ? chicken<Chicken>(Chicken::BODY_PLAIN, (3 - r) * 4) : plain<Chick>();
}

Enemy* variant1(int32_t c, int32_t r)
{
    // Tested first, since equal remainders by 4 also mean equal parity and the pilots would take
    // these places. On row 1, column 5 is metal, column 3 a pilot and column 2 a plain chicken.
    if (c % 4 == r % 4) {
        return chicken<ChickenMetal>(Chicken::BODY_METAL, -16, 3);
    }
    if (even(c) == even(r)) {
        return chicken<ChickenPilot>(Chicken::BODY_PILOT, -8, 1);
    }
    return chicken<Chicken>(Chicken::BODY_PLAIN, 0);
}

// The two lower rows are staggered, with saucers on even columns at the bottom and on odd columns
// above it, and gaps between them. The two upper rows are full.
Enemy* variant2(int32_t c, int32_t r)
{
    if (r == 3 && even(c)) {
        return plain<UfoSaucerChicken>(Navigator::ORIENT_TILT_QUARTER);
    }
    if (r == 2 && !even(c)) {
        return plain<UfoSaucerChick>(Navigator::ORIENT_TILT_QUARTER);
    }
    if (r == 1) {
        return chicken<Chicken>(Chicken::BODY_PLAIN, 12);
    }
    return r == 0 ? plain<Chick>() : empty();
}

Enemy* variant3(int32_t c, int32_t r)
{
    if (r == 3) {
        return even(c) ? plain<Astronaut>(Navigator::ORIENT_TILT_QUARTER) : empty();
    }
    return r == 1 ? chicken<Chicken>(Chicken::BODY_PLAIN, 4) : plain<Chick>();
}

// Two safes on the bottom row, each with a gap around it, in a block of metal chickens.
Enemy* variant4(int32_t c, int32_t r)
{
    // The safe's own place is at distance 0 and would count as part of the gap below, so it has to
    // be picked out first.
    if (r == 3 && (c == 2 || c == 8)) {
        return plain<Safebox>();
    }
    // A column and row distance under 2 covers the direct neighbours: around the safe at column 2
    // that is columns 1 and 3 on the bottom row and column 2 on the row above.
    if (std::abs(r - 3) + std::abs(c - 2) < 2 || std::abs(r - 3) + std::abs(c - 8) < 2) {
        return empty();
    }
    return chicken<ChickenMetal>(Chicken::BODY_METAL, (c - 8) * 4, 3);
}

Enemy* variant6(int32_t c, int32_t r)
{
    if (r == 3) {
        return even(c) ? plain<SphereShip5>() : empty();
    }
    if (r == 2) {
        // Metal chickens fill the odd columns here and ships the even ones below, so the two rows
        // interlock.
        if (even(c)) {
            return empty();
        }
        Enemy* metal = chicken<ChickenMetal>(Chicken::BODY_METAL, -c, 3);
        metal->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
        return metal;
    }
    return chicken<ChickenPilot>(Chicken::BODY_PILOT, 13, 1, 0.7f);
}

Enemy* variant7(int32_t, int32_t r)
{
    if (r != 0) {
        return plain<Chick>();
    }
    // Each sphere on the top row draws its own angle, within one full turn.
    const float angle = THEROLE->random.getF(kTwoPi);
    return Formation::make<BarrierSphere>([&](BarrierSphere& s) { s.construct(nullptr, 1.0f, 1.0f, 0, angle); },
                                          [](BarrierSphere& s) { s.setSecondary(); });
}

// A chaingun in the middle of the bottom row between astronauts and safes, saucers above, chicks on top.
Enemy* variant8(int32_t c, int32_t r)
{
    // The row is symmetrical about column 5: astronauts two places out, safes at the ends 0 and
    // 10, gaps elsewhere.
    if (r == 3) {
        if (c == 5) {
            return Formation::make<Chaingun>([](Chaingun& g) { g.construct(3, kHalfPi, 4.0, 4.0, 0.25); });
        }
        if (c == 3 || c == 7) {
            return plain<Astronaut>(Navigator::ORIENT_TILT_QUARTER);
        }
        return c == 0 || c == 10 ? plain<Safebox>() : empty();
    }
    if (r == 2) {
        return c == 1 || c == 2 || c == 8 || c == 9 ? plain<UfoSaucerChick>(Navigator::ORIENT_TILT_QUARTER) : empty();
    }
    return plain<Chick>();
}

}  // namespace

void WavePrefabEarth::local_showIntro()
{
    // The base intro runs first because it settles whether this is the boss wave and, if so, its
    // title.
    WavePrefab::local_showIntro();
    if (variant == 0) {
        const VyrGraphics* graphics = vyr->pVyrGraphics;
        const int32_t screenWidth = graphics ? graphics->virtualWidth : 0;
        const float screenHeight = graphics ? float(graphics->virtualHeight) : 0.0f;
        showBanner(V3(0, -0.75f * screenHeight * zoom, 0), float(screenWidth / 2), false);
    }
    if (variant < kFormationVariants) {
        // The text id is computed by offset, so the bubble texts must stay consecutive and in the
        // order of the variants.
        controller().showSpeechBubble(TXT_BUBBLEEARTH0 + variant, u"", 0.0);
    }
}

// Every row, bottom row first, takes its places in a snake (even rows from the right, odd rows from the
// left); each occupant rises from below the view on its row's side and is then pulled onto its knot.
void WavePrefabEarth::local_createWave()
{
    if (variant >= kFormationVariants) {
        return;
    }
    Formation formation(controller());
    auto* all = formation.addToScene<EnemyGroup>(Formation::constructEnemy);
    auto* rows = Formation::addMember<EnemyGroup>(*all, Formation::constructEnemy);
    auto* grid = Formation::addMember<HelperGrid>(*all, Formation::constructEnemy, [](HelperGrid& g) {
        g.setGridSize(kColumns, kRows, kGridWidth, kGridHeight);
        g.setHeadingOptions(true, false);
        g.setPostEffectWave(kPi / 4, 0, 30.0f, kPi / 4, kPi / 2, {1, 1, 1, 1, 1, 1, 1, 1});
        g.rebuildMesh();
    });
    // The grid is a sibling of rows, so its lifetime is bound to them explicitly.
    grid->bindLifetimeTo(rows);
    // The grid is moved before the loop reads knot positions from it; otherwise the flights would
    // aim at places around the centre.
    grid->navigator->jumpTo(V3(0, -0.175f * formation.h, 0), 0, nullptr);
    for (int32_t r = 0; r < kRows; ++r) {
        // The bottom row gets delay 0 and each row above it 1.1 more, so with four rows the top
        // one starts at 3.3.
        const double firstDelay = (kRows - 1 - r) * kRowDelay;
        auto* row = Formation::addMember<GroupDelay>(*rows, [&](GroupDelay& d) {
            d.construct(firstDelay, kMemberInterval, kMemberInterval, 1, false);
        });
        const float s = even(r) ? -1.0f : 1.0f;
        for (int32_t k = 0; k < kColumns; ++k) {
            // The first one released takes the place farthest from its entry side, so those behind
            // fill up towards the entry without crossing it. An even row enters at the left (s =
            // -1) and starts with the rightmost column.
            const int32_t c = even(r) ? kColumns - 1 - k : k;
            const V3 knot = grid->getKnotPosition(c, r, nullptr, true);
            Enemy* occupant = createEnemy(c, r);
            row->addMember(occupant);
            Formation::command<NavGotoBezier>(
                *occupant->navigator, [](NavGotoBezier& n) { n.setSpeed(0.5f, true); },
                [&](NavGotoBezier& n) {
                    n.addPoint(V3(0.45f * formation.w * s, -0.575f * formation.h, 0), V3(0, 400, 0));
                    // The knot is read once, at creation, while the grid carries a wave effect.
                    // The flight therefore ends only near the moving knot, and the glue command
                    // closes the remaining distance.
                    n.addPoint(knot, V3(-100 * s, 0, 0));
                    n.setDuration(1.0);
                });
            Formation::glueToKnot(*occupant, grid, c, r,
                                  [](NavGlueToGrid& g) { g.setInfluence(InterpolationCurve::QuadIn, 1.0f); });
        }
    }
}

Enemy* WavePrefabEarth::createEnemy(int32_t column, int32_t row) const
{
    switch (variant) {
    case 0:
        return variant0(column, row);
    case 1:
        return variant1(column, row);
    case 2:
        return variant2(column, row);
    case 3:
        return variant3(column, row);
    case 4:
        return variant4(column, row);
    case 5:
        return createShell(column, row);
    case 6:
        return variant6(column, row);
    case 7:
        return variant7(column, row);
    case 8:
        return variant8(column, row);
    default:
        return empty();
    }
}

// A shell, larger on lower rows, holding a chicken of the row's kind (a saucer on the bottom row) that flies
// about in the view once the shell breaks.
Enemy* WavePrefabEarth::createShell(int32_t column, int32_t row)
{
    // The size goes from 0.7 on row 0 to 1.0 on row 3.
    auto* shell = Formation::make<EggshellVariant>([&](EggshellVariant& e) { e.construct(0.7f + 0.1f * row, 0); });
    Enemy* content = nullptr;
    switch (row) {
    case 0:
        content = chicken<Chicken>(Chicken::BODY_PLAIN, 2 * column);
        break;
    case 1:
        content = chicken<ChickenPilot>(Chicken::BODY_PILOT, 2 * column, 1);
        break;
    case 2:
        content = chicken<ChickenMetal>(Chicken::BODY_METAL, 2 * column, 3);
        break;
    default:
        content = plain<UfoSaucerChicken>();
        break;
    }
    // Set here for whichever content was made, as the helpers above were called without an
    // orientation.
    content->navigator->setOrientation(row < 3 ? Navigator::ORIENT_TILT_HALF : Navigator::ORIENT_TILT_QUARTER);
    Formation::enclose(*shell, *content, 0.5f, -0.8f);
    // The shell takes the place in the row, so the flight and the glue act on it and the content
    // travels inside.
    return shell;
}
