/*
 * Fills a swaying grid place by place with what the variant prescribes, and sends a single safe
 * across the top on a path of its own, independent of the grid. Each place has its own group, and
 * its occupant flies in from the edge of the view and is glued to its knot. The variant decides
 * the type of barrier, the kinds of chicken and whether hints are shown: the first variant
 * explains the safe at the start and, for mouse players, gives a second hint when the wave's
 * objects are cleared.
 */
#include "waves/WaveSafeboxFlyby.h"

#include <cmath>

#include "base/GlobalFunctions.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Vyr.h"
#include "enemies/Barrier5B1.h"
#include "enemies/Barrier5B2.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenMetal.h"
#include "enemies/ChickenPilot.h"
#include "enemies/Safebox.h"
#include "language/TextIds.h"
#include "media/VyrInput.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperGrid.h"
#include "objects/NavGotoBezier.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveSafeboxFlyby, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveSafeboxFlybyCreateWave, WaveSafeboxFlyby, RPCWaveCreateWave);
GAME_REGISTER_OWN_CALL(RPCWaveSafeboxFlybyClearWaveObjects, WaveSafeboxFlyby, RPCWaveClearWaveObjects);

namespace {

constexpr double kFlybyHintSeconds = 5.0;
constexpr int32_t kFlybyMouseInput = 1;
// Variants from this one on put the tougher barriers into the barrier columns.
constexpr int32_t kFlybyHeavyBarrierVariant = 4;

// A chicken of the kind in the row's own frame, turning after the ship.
template <class T>
Enemy* flybyChicken(Chicken::BodyKind body, int32_t face, int32_t row)
{
    // The skin and turn settings come in the second callback, after constructEnemy has constructed
    // the chicken. The frame depends on the row alone: 40, 42 and 44 for rows 0 to 2. Face 0
    // leaves the face as construction set it.
    return Formation::make<T>(Formation::constructEnemy, [&](T& c) {
        c.setBodySkin(body, 2 * row + 40);
        if (face != 0) {
            c.setFaceSkin(face);
        }
        c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
    });
}

Enemy* flybyOccupantOfKind(int32_t kind, int32_t row)
{
    switch (kind) {
    case 0:
        return Formation::make<Chick>(Formation::constructEnemy);
    case 1:
        return flybyChicken<Chicken>(Chicken::BODY_PLAIN, 0, row);
    case 2:
        return flybyChicken<ChickenPilot>(Chicken::BODY_PILOT, 1, row);
    default:
        return flybyChicken<ChickenMetal>(Chicken::BODY_METAL, 3, row);
    }
}

}  // namespace

WaveSafeboxFlyby::WaveSafeboxFlyby() { titleTextId = TXT_WAVESAFEBOXFLYBY; }

// Works from its arguments alone and leaves placing to the caller. The variant must not be
// negative, since the table lookup limits only its upper end.
Enemy* WaveSafeboxFlyby::makeOccupant(int32_t variant, int32_t column, int32_t row)
{
    // Columns 0, 4, 8 and 12 are barriers in all three rows, 12 in all, whatever the variant; 27
    // places remain for chickens.
    if (column % 4 == 0) {
        // Both callbacks take the common base class, so the same pair serves either barrier type.
        const auto setup = [](BarrierBase& b) { b.construct(nullptr, 1.0f, 1.0f, 0, 0); };
        const auto secondary = [](BarrierBase& b) { b.setSecondary(); };
        if (variant >= kFlybyHeavyBarrierVariant) {
            return Formation::make<Barrier5B2>(setup, secondary);
        }
        return Formation::make<Barrier5B1>(setup, secondary);
    }
    // Odd and even places alternate like a chessboard. In variant 3, place (1, 0) is odd and gets
    // a chicken, while (1, 1) is even and gets a chick.
    const bool odd = (column + row) % 2 == 1;
    // Kinds 0 chick, 1 chicken, 2 pilot, 3 metal: the even places' kind and the odd places' kind per variant;
    // -1 leaves the place empty.
    static constexpr int32_t kKinds[][2] = {{-1, -1}, {-1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}};
    // Variants above 7 reuse the last pair, pilots and metal chickens. A longer table needs a
    // higher limit here.
    const int32_t kind = kKinds[std::min(variant, 7)][odd ? 1 : 0];
    return kind < 0 ? nullptr : flybyOccupantOfKind(kind, row);
}

void WaveSafeboxFlyby::local_createWave()
{
    Formation formation(controller());
    const WorldRect outside = formation.spawnRect(zoom);
    auto* grid = formation.addToScene<HelperGrid>(Formation::constructEnemy, [](HelperGrid& g) {
        g.setGridSize(kColumns, kRows, 600, 200);
        g.setHeadingOptions(true, false);
        g.setThicknessBulge(1.0f, 1.0f, -0.5f);
        g.setThicknessOffCenter(-0.5f);
        g.setPostEffectWave(kHalfPi, 0, 15, 0, kPi, {1, 0, 1, 0, 1, 0, 1, 0});
        g.rebuildMesh();
    });
    grid->navigator->jumpTo(V3(), 0, nullptr);
    // Occupants come in from the side of their knot as seen from a point below the centre.
    const V3 seenFrom(0, -0.125f * formation.h, 0);
    for (int32_t c = 0; c < kColumns; ++c) {
        for (int32_t r = 0; r < kRows; ++r) {
            const V3 knot = grid->getKnotPosition(c, r, nullptr, true);
            auto* place = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
            // The ray runs through the knot, not away from it, so a knot to the right of the
            // viewpoint is entered from the right and flights don't cross the middle.
            const V3 entry =
                pointOnRectEdge(seenFrom.x, seenFrom.y, 0, std::atan2(knot.y - seenFrom.y, knot.x - seenFrom.x),
                                outside.left, outside.top, outside.right, outside.bottom);
            Enemy* occupant = makeOccupant(variant, c, r);
            // Variant 0 leaves all the chicken places empty and variant 1 the even ones; they must
            // be skipped before the navigator is used.
            if (!occupant) {
                continue;
            }
            place->addMember(occupant);
            occupant->navigator->jumpTo(entry, kHalfPi, nullptr);
            occupant->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
            Formation::glueToKnot(*occupant, grid, c, r,
                                  [](NavGlueToGrid& g) { g.setInfluence(InterpolationCurve::SineInOut, 0.5f); });
        }
    }
    auto* safe = formation.addToScene<Safebox>(Formation::constructEnemy);
    const float w = formation.w;
    const float h = formation.h;
    // A speed of 0.05 of the path per second gives the 20 second crossing. The safe starts at a
    // height of 0.65 h, dips to 0.3 h halfway and climbs back to 0.65 h.
    Formation::command<NavGotoBezier>(
        *safe->navigator, [](NavGotoBezier& c) { c.setSpeed(0.05f, true); },
        [&](NavGotoBezier& c) {
            c.addPoint(V3(-0.5f * w, 0.65f * h, 0), V3(100, -25, 0));
            c.addPoint(V3(0, 0.3f * h, 0), V3(100, 0, 0));
            c.addPoint(V3(0.5f * w, 0.65f * h, 0), V3(100, 25, 0));
            c.setCurveEasing(InterpolationCurve::LinearPlusSine75);
        });
    // Has to be queued after the curve, so that the safe is removed at the end of its crossing.
    Formation::appendRemoval(*safe->navigator);
    if (variant == 0) {
        controller().showHint(TXT_TIPSAFEBOX, u"", kFlybyHintSeconds);
    }
}

void WaveSafeboxFlyby::clearWaveObjects()
{
    Wave::clearWaveObjects();
    // The input object may be null, so it is tested before its mode is read.
    if (variant == 0 && vyr->pInput && vyr->pInput->inputMode == kFlybyMouseInput) {
        controller().showHint(TXT_TIPSIMULTANEOUSFIRE, u"", kFlybyHintSeconds);
    }
}
