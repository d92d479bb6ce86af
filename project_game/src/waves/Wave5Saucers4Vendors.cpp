/*
 * Fills nine evenly spaced columns, saucers on the even ones and vendor lanes on the odd ones. A
 * saucer runs a list of commands of its own: drop in, wait a little, then warn and fire in turn. A
 * lane is a fixed path plus a group that admits three rows at a time; a row finds its place on the
 * path from its index among the rows present, so the rows above move down when one is gone. The
 * vendors are attached to their row and travel with it.
 */
#include "waves/Wave5Saucers4Vendors.h"

#include <array>
#include <cmath>

#include "core/MathConstants.h"
#include "enemies/Barrier5A3.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenPilot.h"
#include "enemies/UfoSaucerAlien.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperPath.h"
#include "objects/NavAttack.h"
#include "objects/NavDelay.h"
#include "objects/NavFigureEight.h"
#include "objects/NavFollowPathVariant.h"
#include "objects/NavGotoLine.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(Wave5Saucers4Vendors, Wave);
GAME_REGISTER_OWN_CALL(RPCWave5Saucers4VendorsCreateWave, Wave5Saucers4Vendors, RPCWaveCreateWave);

namespace {
// The values are the characters used in kVendorRows, so makeVendor can switch on the character
// itself. One without a case there, such as '-', gives an empty place.
enum VendorKind : char { VENDOR_CHICK = 'c', VENDOR_CHICKEN = 'h', VENDOR_PILOT = 'p', VENDOR_BARRIER = 'b' };
// The three places of each row of a lane.
constexpr std::array<const char*, Wave5Saucers4Vendors::kRows> kVendorRows = {
    "ccc", "ccc", "ccc", "chc", "b-b", "hch", "hhh", "hph", "b-b", "php", "ppp", "ppp",
};
constexpr float kVendorSpacing = 50;
}  // namespace

Wave5Saucers4Vendors::Wave5Saucers4Vendors() { titleTextId = TXT_WAVE5SAUCERS4VENDORS; }

void Wave5Saucers4Vendors::local_createWave()
{
    Formation formation(controller());
    // The 8 is kColumns - 1 and has to change with it. At w = 1600 the columns are 180 apart:
    // saucers at -720, -360, 0, 360 and 720, lanes at -540, -180, 180 and 540.
    const auto columnX = [&](int32_t i) { return std::lerp(-0.45f * formation.w, 0.45f * formation.w, float(i) / 8); };
    for (int32_t i = 0; i < kColumns; i += 2) {
        buildSaucer(formation, i, columnX(i));
    }
    for (int32_t i = 1; i < kColumns; i += 2) {
        buildLane(formation, columnX(i));
    }
}

void Wave5Saucers4Vendors::buildSaucer(Formation& formation, int32_t i, float x)
{
    const float h = formation.h;
    auto* saucer = formation.addToScene<UfoSaucerAlien>(Formation::constructEnemy);
    Navigator& navigator = *saucer->navigator;
    navigator.setOrientation(Navigator::ORIENT_NONE);
    // The jump, the descent and the stagger go as they end; the warning and the beam then repeat for ever.
    navigator.setLoopMode(4);
    navigator.jumpTo(V3(x, 0.575f * h, 0), 0, nullptr);
    Formation::command<NavGotoLine>(
        navigator, [&](NavGotoLine& c) { c.setParameters(0.5f, true, V3(x, 0.35f * h, 0)); },
        [](NavGotoLine& c) { c.setCurveEasing(InterpolationCurve::QuadOut); });
    // Waits 0, 0.25, 0.5, 0.75 and 1 s for the five saucers. As the delay runs once and the cycle
    // after it takes 4 s for each saucer, the stagger lasts: after a descent of 2 s and a warning
    // of 1 s the first beam starts at 3 s and the last at 4 s.
    Formation::command<NavDelay>(
        navigator, [i](NavDelay& c) { c.setParameters(0.25 * (i / 2)); }, Formation::none);
    Formation::command<NavAttack>(
        navigator, [](NavAttack& c) { c.setParameters(UfoSaucerAlien::ATTACK_WARNING); },
        [](NavAttack& c) { c.setDuration(1.0); });
    Formation::command<NavAttack>(
        navigator, [](NavAttack& c) { c.setParameters(UfoSaucerAlien::ATTACK_BEAM); },
        [](NavAttack& c) { c.setDuration(3.0); });
}

void Wave5Saucers4Vendors::buildLane(Formation& formation, float x)
{
    const float h = formation.h;
    // The path stands still and only supplies places. It starts at the centre of the screen, so
    // the row with the lowest index is the lowest one.
    auto* lane = formation.addToRear<HelperPath>([](HelperPath& p) { p.setMotion(0, 0, 0); },
                                                 [&](HelperPath& p) {
                                                     p.addPoint(V3(x, 0, 0), V3(0, 0.575f * h / 3, 0));
                                                     p.addPoint(V3(x, 0.575f * h, 0), V3(0, 0.575f * h / 3, 0));
                                                 });
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(3); });
    for (int32_t v = 0; v < kRows; ++v) {
        auto* row = Formation::addMember<EnemyGroup>(*root, Formation::constructEnemy);
        Navigator& navigator = *row->navigator;
        // After the jump the two follow commands below take turns for ever. Each start reads the
        // row's index afresh, so a row begins to close a gap within about a second of its opening.
        navigator.setLoopMode(2);
        navigator.setOrientation(Navigator::ORIENT_NONE);
        navigator.jumpTo(V3(x, 0.8f * h, 0), 0, nullptr);
        // Each time a command starts the row blends over a second onto its place by its index among the rows.
        for (int32_t k = 0; k < 2; ++k) {
            // Rows sit 0.2 of the path apart, so the three present are at 0, 0.2 and 0.4 of its
            // length, and its upper part is only passed on the way in.
            Formation::command<NavFollowPathVariant>(
                navigator, [&](NavFollowPathVariant& c) { c.setSpacing(lane, 0, 0.2f); },
                [](NavFollowPathVariant& c) {
                    c.setInfluence(InterpolationCurve::SineInOut, 1.0f);
                    c.setDuration(1.0);
                });
        }
        // The row's objects are all made before the first of them takes its place.
        std::array<Enemy*, kPlaces> vendors{};
        for (int32_t m = 0; m < kPlaces; ++m) {
            vendors[size_t(m)] = makeVendor(v, m);
        }
        for (int32_t m = 0; m < kPlaces; ++m) {
            Enemy* vendor = vendors[size_t(m)];
            // An empty place is skipped but keeps its width: in a "b-b" row the barriers stand at
            // -50 and 50 with a gap between them.
            if (!vendor) {
                continue;
            }
            row->addMember(vendor);
            vendor->navigator->jumpTo(V3(-kVendorSpacing + kVendorSpacing * float(m), 0, 0), kHalfPi, row);
            // Each member wobbles on a small figure eight around its place, in a phase of its own.
            Formation::command<NavFigureEight>(
                *vendor->navigator,
                [](NavFigureEight& c) { c.setParameters(5.0f, 0.25f, 0, THEROLE->random.getF(1.0f)); },
                [&](NavFigureEight& c) { c.setAttachedFormation(row); });
        }
    }
}

Enemy* Wave5Saucers4Vendors::makeVendor(int32_t v, int32_t m)
{
    // The frame depends on the row alone, so vendors of one kind look alike within a row. Chickens
    // run from frame 18 in row 3 to 54 in row 9, pilots from 42 in row 7 to 66 in row 11.
    const int32_t frame = 6 * v;
    switch (kVendorRows[size_t(v)][m]) {
    case VENDOR_CHICK:
        return Formation::make<Chick>(Formation::constructEnemy);
    case VENDOR_CHICKEN:
        return Formation::make<Chicken>(Formation::constructEnemy, [frame](Chicken& c) {
            c.setBodySkin(Chicken::BODY_PLAIN, frame);
            c.setTurnMode(Chicken::TURN_RANDOM);
        });
    case VENDOR_PILOT:
        return Formation::make<ChickenPilot>(Formation::constructEnemy, [frame](ChickenPilot& c) {
            c.setBodySkin(Chicken::BODY_PILOT, frame);
            c.setFaceSkin(1);
            c.setTurnMode(Chicken::TURN_RANDOM);
        });
    case VENDOR_BARRIER:
        return Formation::make<Barrier5A3>([](Barrier5A3& b) { b.construct(nullptr, 1.0f, 1.0f, 0, kPi); },
                                           [](Barrier5A3& b) { b.setSecondary(); });
    default:
        return nullptr;
    }
}
