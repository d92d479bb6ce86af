/*
 * Lays out a centred grid of squares whose enemies share a centre and matching timings, so a
 * square turns as one without a group object to hold it together. local_createWave walks the grid,
 * takes the enemy of a corner from makeCorner and queues its commands: the flight in, four
 * quarter-turn stops and a rest. The inherited variant selects both the grid size and the enemy
 * types, so the two methods must read it alike.
 */
#include "waves/WaveClassic2x2D.h"

#include <cmath>

#include "core/MathConstants.h"
#include "enemies/Barrier5B2.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenMetal.h"
#include "language/TextIds.h"
#include "objects/NavDelay.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavStatic.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveClassic2x2D, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveClassic2x2DShowIntro, WaveClassic2x2D, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveClassic2x2DCreateWave, WaveClassic2x2D, RPCWaveCreateWave);

namespace {

constexpr float kSquareSpacing = 120;

}  // namespace

WaveClassic2x2D::WaveClassic2x2D() { titleTextId = TXT_WAVECLASSIC2X2D; }

void WaveClassic2x2D::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    const int32_t columns = variant == 0 ? 4 : 6;
    const int32_t rows = variant == 0 ? 2 : 3;
    for (int32_t gx = 0; gx < columns; ++gx) {
        for (int32_t gy = 0; gy < rows; ++gy) {
            // Centres the grid on x = 0: four columns stand at -180, -60, 60 and 180. The 60 here
            // and in the next line is half of kSquareSpacing and has to change with it.
            const float xg = -60.0f * float(columns - 1) + kSquareSpacing * float(gx);
            const float yg = 60.0f * float(rows - 1) - kSquareSpacing * float(gy) + 0.175f * h;
            const float side = gx >= columns / 2 ? 1.0f : -1.0f;
            const float corner = Formation::clusterCornerRadius();
            for (int32_t k = 0; k < 4; ++k) {
                Enemy* enemy = makeCorner(formation, gx, k);
                // Must agree with makeCorner, which returns barriers for corners 2 and 3 in any
                // variant but 0.
                const bool barrier = variant != 0 && k >= 2;
                Navigator& navigator = *enemy->navigator;
                if (!barrier) {
                    navigator.setOrientation(Navigator::ORIENT_TILT_HALF);
                }
                navigator.setLoopMode(2);
                const float out = float(50 * k);
                Formation::command<NavGotoBezier>(
                    navigator, [](NavGotoBezier& c) { c.setSpeed(1.0f / 3, true); },
                    [&](NavGotoBezier& c) {
                        c.addPoint(V3((0.55f * w + out) * side, -0.575f * h - out, 0), V3(0, 400, 0));
                        // The flight aims at the centre of the square; the first stop below takes
                        // the enemy out to its own corner.
                        c.addPoint(V3(xg, yg, 0), V3(0, 100, 0));
                        c.setDuration(2.0);
                    });
                for (int32_t j = 0; j < 4; ++j) {
                    // Corner k starts at 45 + 90k degrees and a stop adds 90, so k = 1 visits 135,
                    // 225, 315 and 45 degrees.
                    const float c = float(k) * kHalfPi + kPi / 4 + float(j) * kHalfPi;
                    const V3 at(xg + corner * std::cos(c), yg + corner * std::sin(c), 0);
                    // Barriers turn with the square, a quarter per stop; the other enemies keep
                    // one angle.
                    const float angle = barrier ? float(j) * kHalfPi : kHalfPi;
                    Formation::command<NavStatic>(
                        navigator, [&](NavStatic& s) { s.setParameters(at, angle); },
                        [](NavStatic& s) {
                            s.setInfluence(InterpolationCurve::SineInOut, 1.0f);
                            s.setDuration(1.0);
                        });
                }
                Formation::command<NavDelay>(navigator, [](NavDelay& d) { d.setParameters(0.5); }, Formation::none);
            }
        }
    }
}

Enemy* WaveClassic2x2D::makeCorner(Formation& formation, int32_t column, int32_t corner) const
{
    // Corners 0 and 1 start at 45 and 135 degrees, so the chickens begin as the upper pair.
    if (corner < 2) {
        if (variant == 0) {
            return formation.addToScene<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
                c.setBodySkin(Chicken::BODY_PLAIN, 24 + 2 * column);
                c.setTurnMode(Chicken::TURN_RANDOM);
            });
        }
        return formation.addToScene<ChickenMetal>(Formation::constructEnemy, [&](ChickenMetal& c) {
            c.setBodySkin(Chicken::BODY_METAL, -4 * column);
            c.setFaceSkin(3);
            c.setTurnMode(Chicken::TURN_RANDOM);
        });
    }
    if (variant == 0) {
        return formation.addToScene<Chick>(Formation::constructEnemy);
    }
    return formation.addToScene<Barrier5B2>([](Barrier5B2& b) { b.construct(nullptr, 1.0f, 0.75f, 0, kHalfPi); },
                                            [](Barrier5B2& b) { b.setSecondary(); });
}
