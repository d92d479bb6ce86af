/*
 * Places four guns and a frame of barriers once, then keeps turning the starfield for as long as
 * the wave ticks. Guns and barriers get a single flight each and then hold their places. The
 * barriers of one side share a starting point and fan out from it. The starfield's timer and
 * corner advance on the server only and do not depend on the state of the guns.
 */
#include "waves/Wave4Chainguns.h"

#include <cmath>

#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Vyr.h"
#include "enemies/Barrier5A1.h"
#include "enemies/Barrier5A2.h"
#include "enemies/Barrier5A3.h"
#include "enemies/Chaingun.h"
#include "language/TextIds.h"
#include "media/VyrGraphics.h"
#include "net/ServerOnlyScope.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavGotoLine.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(Wave4Chainguns, Wave);
GAME_REGISTER_OWN_CALL(RPCWave4ChaingunsShowIntro, Wave4Chainguns, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWave4ChaingunsCreateWave, Wave4Chainguns, RPCWaveCreateWave);

namespace {
// The kinds of the barriers of a row from left to right, and of a column from bottom to top.
constexpr int32_t kRowKinds[Wave4Chainguns::kRowBarriers] = {0, 1, 2, 2, 1, 0};
// Both lists read the same from either end, so the frame is symmetric. The lengths come from the
// header: raising one without adding entries here would fill the rest with kind 0.
constexpr int32_t kColumnKinds[Wave4Chainguns::kColumnBarriers] = {1, 2, 2, 1};

// Flies a barrier in over 8 s from `from` to its place `to`, arriving along `arrival`.
void flyIntoFrame(BarrierBase& barrier, const V3& from, const V3& leaving, const V3& to, const V3& arrival)
{
    Formation::command<NavGotoBezier>(
        *barrier.navigator, [](NavGotoBezier& c) { c.setSpeed(0.125f, true); },
        [&](NavGotoBezier& c) {
            c.addPoint(from, leaving);
            c.addPoint(to, arrival);
        });
}
}  // namespace

Wave4Chainguns::Wave4Chainguns() { titleTextId = TXT_WAVE4CHAINGUNS; }

void Wave4Chainguns::local_showIntro()
{
    Wave::local_showIntro();
    const VyrGraphics* graphics = vyr->pVyrGraphics;
    // Without graphics the height counts as 0, so the pointer is not followed and the banner gets
    // 0. With a height of 1000 it gets 350.
    const float screenHeight = graphics ? float(graphics->virtualHeight) : 0.0f;
    showBanner(V3(), 0.7f * screenHeight * 0.5f, true);
}

void Wave4Chainguns::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    // Lower left, lower right, upper left, upper right; the lower left and upper right guns start first.
    for (int32_t k = 0; k < kGuns; ++k) {
        // k % 2 picks the column and k / 2, an integer division, the row: k = 2 gives sx = -1 and
        // sy = 1, the upper left.
        const float sx = float(2 * (k % 2) - 1);
        const float sy = float(2 * (k / 2) - 1);
        const int32_t late = k == 1 || k == 2 ? 1 : 0;
        const V3 place(0.375f * w * sx, 0.375f * h * sy, 0);
        // The start value is 4 for guns 0 and 3 and 6 for guns 1 and 2, so the diagonal pairs are
        // two apart.
        auto* gun = formation.addToScene<Chaingun>(
            [&](Chaingun& g) { g.construct(3, sy * kHalfPi, 4.0 + 2 * late, 4.0, 0.25); });
        // One and a half times the place is outside the screen: with w = 1600 the gun starts 900
        // from the centre line, past the edge at 800, and stops at 600. The flight at rate 0.25
        // takes four seconds.
        gun->navigator->jumpTo(place * 1.5f, 0, nullptr);
        Formation::command<NavGotoLine>(
            *gun->navigator, [&](NavGotoLine& c) { c.setParameters(0.25f, true, place); },
            [](NavGotoLine& c) { c.setCurveEasing(InterpolationCurve::QuadOut); });
    }
    for (int32_t m = 0; m < 2; ++m) {
        const float s = m == 0 ? -1.0f : 1.0f;
        for (int32_t n = 0; n < kRowBarriers; ++n) {
            BarrierBase* barrier = addFrameBarrier(formation, kRowKinds[n]);
            // Dividing by the count less one puts the outer barriers exactly on the ends: with w =
            // 1600, x runs -440, -264, -88, 88, 264, 440. A count of one would divide zero by
            // zero.
            const float x = std::lerp(-0.275f * w, 0.275f * w, float(n) / (kRowBarriers - 1));
            flyIntoFrame(*barrier, V3(0, 0.65f * h * s, 0), V3(0, -200 * s, 0), V3(x, 0.45f * h * s, 0), V3(0, -s, 0));
        }
    }
    for (int32_t m = 0; m < 2; ++m) {
        const float s = m == 0 ? -1.0f : 1.0f;
        for (int32_t k = 0; k < kColumnBarriers; ++k) {
            BarrierBase* barrier = addFrameBarrier(formation, kColumnKinds[k]);
            const float y = std::lerp(-0.275f * h, 0.275f * h, float(k) / (kColumnBarriers - 1));
            // The same scheme as the rows with the axes exchanged: a common start at 0.6 w, then y
            // spread along the side.
            flyIntoFrame(*barrier, V3(0.6f * w * s, 0, 0), V3(-200 * s, 0, 0), V3(0.45f * w * s, y, 0), V3(-s, 0, 0));
        }
    }
}

// Each bend has a class of its own, and the angle passed to construct goes with it. Kind 2 is
// handled by default, so an unexpected kind also yields the strongest bend.
BarrierBase* Wave4Chainguns::addFrameBarrier(Formation& formation, int32_t kind)
{
    const auto secondary = [](BarrierBase& b) { b.setSecondary(); };
    switch (kind) {
    case 0:
        return formation.addToScene<Barrier5A1>([](BarrierBase& b) { b.construct(nullptr, 1.0f, 1.0f, 0, 0); },
                                                secondary);
    case 1:
        return formation.addToScene<Barrier5A2>([](BarrierBase& b) { b.construct(nullptr, 1.0f, 1.0f, kPi / 8, 0); },
                                                secondary);
    default:
        return formation.addToScene<Barrier5A3>([](BarrierBase& b) { b.construct(nullptr, 1.0f, 1.0f, kPi / 4, 0); },
                                                secondary);
    }
}

void Wave4Chainguns::tick(double time, double dt)
{
    Wave::tick(time, dt);
    ServerOnlyScope scope;
    if (!scope.skip) {
        server_turnStarfield(dt);
    }
}

void Wave4Chainguns::server_turnStarfield(double dt)
{
    // The timer restarts from 0, so time beyond the period is dropped and a tick turns the
    // starfield at most once. With ticks of 0.4 s the turn comes at 3.2 s.
    directionTimer += dt;
    if (directionTimer < directionPeriod) {
        return;
    }
    directionTimer = 0;
    // Starting from -1, the first turn selects corner 0; after 3 it wraps to 0.
    directionCorner = (directionCorner + 1) % 4;
    SessionWorld& gc = controller();
    // The rectangle is read again at each turn, so the angles follow a change of the view. With
    // halves of 800 and 450 the corners lie at about 29, 151, -151 and -29 degrees.
    const WorldRect r = gc.getVisibleRect();
    const float halfW = 0.5f * (r.right - r.left);
    const float halfH = 0.5f * (r.top - r.bottom);
    const float corners[4] = {std::atan2(halfH, halfW), std::atan2(halfH, -halfW), std::atan2(-halfH, -halfW),
                              std::atan2(-halfH, halfW)};
    gc.setStarfieldDirection(corners[directionCorner], 2.0f);
}
