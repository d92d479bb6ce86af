/*
 * Builds thirteen columns that queue along a straight horizontal path, and places the intro banner
 * on the left. The columns sit in a group that lets five be active at once. Each starts at the
 * path's left end, outside the view, and is drawn to a spot given by its index among those
 * present, so the queue closes up as columns disappear. Members hold fixed offsets within their
 * column and need no movement of their own.
 */
#include "waves/WaveMarchingColumns.h"

#include <cmath>

#include "core/MathConstants.h"
#include "core/Vyr.h"
#include "enemies/Barrier5A1.h"
#include "enemies/Barrier5A2.h"
#include "enemies/Barrier5A3.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/UfoSaucerChick.h"
#include "language/TextIds.h"
#include "media/VyrGraphics.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPathVariant.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveMarchingColumns, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveMarchingColumnsShowIntro, WaveMarchingColumns, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveMarchingColumnsCreateWave, WaveMarchingColumns, RPCWaveCreateWave);

namespace {
constexpr float kMarchPlaceSpacing = 60;
}

WaveMarchingColumns::WaveMarchingColumns() { titleTextId = TXT_WAVEMARCHINGCOLUMNS; }

void WaveMarchingColumns::local_showIntro()
{
    Wave::local_showIntro();
    // Set after the base intro, so this direction stands whatever the base call leaves there.
    starfieldDirection = kPi;
    const VyrGraphics* graphics = vyr->pVyrGraphics;
    const float screenWidth = graphics ? float(graphics->virtualWidth) : 0.0f;
    const float halfHeight = graphics ? float(graphics->virtualHeight / 2) : 0.0f;
    showBanner(V3(-0.375f * screenWidth * zoom, 0, 0), halfHeight, false);
}

void WaveMarchingColumns::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float a = -0.125f * w;
    // A third of the path's length, pointing left. With w = 800, a is -100, the path runs from x =
    // 100 to x = -440, and the tangent is -(440 + 100) / 3 = -180.
    const float tangent = -(0.55f * w - a) / 3;
    auto* march = formation.addToRear<HelperPath>([](HelperPath& p) { p.setMotion(0, 0, 0); },
                                                  [&](HelperPath& p) {
                                                      p.addPoint(V3(-a, 0, 0), V3(tangent, 0, 0));
                                                      p.addPoint(V3(-0.55f * w, 0, 0), V3(tangent, 0, 0));
                                                  });
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(5); });
    for (int32_t c = 0; c < kColumns; ++c) {
        auto* column = Formation::addMember<EnemyGroup>(*root, Formation::constructEnemy);
        Navigator& navigator = *column->navigator;
        navigator.setLoopMode(2);
        // The start matches the path's left end, so a column joins the queue from outside the view
        // without a jump.
        navigator.jumpTo(V3(-0.55f * w, 0, 0), -kPi, nullptr);
        // Each time a command starts the column takes its place by its index among the columns present.
        for (int32_t k = 0; k < 2; ++k) {
            // The place is read only when a command starts, so two equal one-second commands
            // follow one another to give the column a fresh start, and with it a fresh index. At a
            // spacing of 1/6, indices 0 to 4 span 4/6 of the path.
            Formation::command<NavFollowPathVariant>(
                navigator, [&](NavFollowPathVariant& f) { f.setSpacing(march, 0, 1.0f / 6); },
                [](NavFollowPathVariant& f) {
                    f.setInfluence(InterpolationCurve::SineInOut, 1.0f);
                    f.setDuration(1.0);
                });
        }
        // Even columns get six places, at y = 150, 90, 30 down to -150; odd ones get seven, from
        // 180 to -180. The odd count lets the barriers, which take the even places, close both
        // ends of a column.
        const int32_t rows = 6 + c % 2;
        const float span = kMarchPlaceSpacing * float(rows - 1);
        for (int32_t r = 0; r < rows; ++r) {
            Enemy* marcher = makeMarcher(c, r);
            column->addMember(marcher);
            marcher->navigator->setOrientation(Navigator::ORIENT_NONE);
            marcher->navigator->jumpTo(V3(0, std::trunc(span / 2 - span * float(r) / float(rows - 1)), 0), 0, column);
        }
    }
}

Enemy* WaveMarchingColumns::makeMarcher(int32_t c, int32_t r)
{
    if (c % 2 == 1) {
        if (r % 2 == 1) {
            return Formation::make<Chick>(Formation::constructEnemy);
        }
        // No enemy group is passed, so these barriers are not tied to one; they are marked
        // secondary instead.
        const auto setup = [](BarrierBase& b) { b.construct(nullptr, 1.0f, 1.0f, kPi / 4, 0); };
        const auto secondary = [](BarrierBase& b) { b.setSecondary(); };
        // Only odd columns get here: 9 and 11 take the third barrier class, 5 and 7 the second, 1
        // and 3 the first.
        if (c > 8) {
            return Formation::make<Barrier5A3>(setup, secondary);
        }
        if (c > 4) {
            return Formation::make<Barrier5A2>(setup, secondary);
        }
        return Formation::make<Barrier5A1>(setup, secondary);
    }
    // Column 12 is even, so it would otherwise fall through to the chickens below.
    if (c == kColumns - 1) {
        return Formation::make<UfoSaucerChick>(Formation::constructEnemy);
    }
    return Formation::make<Chicken>(Formation::constructEnemy, [c](Chicken& chicken) {
        chicken.setBodySkin(Chicken::BODY_PLAIN, 17 * c);
        chicken.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
    });
}
