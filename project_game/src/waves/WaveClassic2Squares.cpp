/*
 * Builds a nested formation: a delay group releases the columns a tenth of a second apart, and a
 * column is itself a group that flies along a curve. local_createWave sets the column's path and
 * asks makeMember for the enemy at each place. Members move on their own navigators but are
 * attached to their column, so they loop about their places while the column carries them.
 */
#include "waves/WaveClassic2Squares.h"

#include "base/SessionWorld.h"
#include "core/LerpFunctions.h"
#include "enemies/Astronaut.h"
#include "enemies/Chick.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/NavFigureEight.h"
#include "objects/NavGotoBezier.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveClassic2Squares, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveClassic2SquaresCreateWave, WaveClassic2Squares, RPCWaveCreateWave);

WaveClassic2Squares::WaveClassic2Squares() { titleTextId = TXT_WAVECLASSIC2SQUARES; }

Enemy* WaveClassic2Squares::makeMember(int32_t g, int32_t m)
{
    // Columns 4 to 9 lose places 2 to 4, a hole six columns wide and three places high; only (6,
    // 3) and (7, 3) are filled again below.
    const bool gap = g >= 4 && g <= 9 && m >= 2 && m <= 4;
    if (!gap) {
        return Formation::make<Chick>(Formation::constructEnemy);
    }
    if ((g == 6 || g == 7) && m == 3) {
        return Formation::make<Astronaut>(Formation::constructEnemy);
    }
    return nullptr;
}

void WaveClassic2Squares::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    auto* columns = formation.addToScene<GroupDelay>([](GroupDelay& d) { d.construct(0.0, 0.1, 0.1, 1, false); });
    for (int32_t g = 0; g < kColumns; ++g) {
        // Even columns go left and odd ones right, since x stays negative: columns 0 and 1 end at
        // -0.4 w and 0.4 w, columns 12 and 13 at about -0.03 w and 0.03 w.
        const float s = g % 2 == 0 ? 1.0f : -1.0f;
        // The pair index over 13: pairs end nearer the middle, never past it.
        const float x = lerpClamped(-0.4f * w, 0.4f * w, float(g / 2) / 13.0f);
        auto* column = Formation::addMember<EnemyGroup>(*columns, Formation::constructEnemy);
        Formation::command<NavGotoBezier>(
            *column->navigator, [](NavGotoBezier& c) { c.setSpeed(0.35f, true); },
            [&](NavGotoBezier& c) {
                c.addPoint(V3(0, 0.575f * h, 0), V3(0, -0.25f * h, 0));
                c.addPoint(V3(s * x, 0.125f * h, 0), V3(-0.25f * w * s, 0, 0));
                c.setCurveEasing(InterpolationCurve::SineInOut);
            });
        for (int32_t m = 0; m < kPlaces; ++m) {
            Enemy* member = makeMember(g, m);
            // A place in the gap has no enemy and so no navigator to set up.
            if (!member) {
                continue;
            }
            member->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
            const float y = -0.25f * h + float(m) / float(kPlaces - 1) * 0.5f * h;
            member->navigator->jumpTo(V3(m % 2 == 1 ? 20.0f : 0.0f, y, 0), 0, nullptr);
            column->addMember(member);
            Formation::command<NavFigureEight>(
                *member->navigator, [](NavFigureEight& f) { f.setParameters(10, 0.25f, 0, 0); },
                [&](NavFigureEight& f) { f.setAttachedFormation(column); });
        }
    }
}
