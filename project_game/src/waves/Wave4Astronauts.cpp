/*
 * Sets up two independent movements: astronauts on a closed lap, and two mirrored rows of chicks
 * on open arches that loop. Each flyer gets two commands, a short Bezier entry from above and then
 * a path to follow. Spacing comes from giving each flyer its own offset along a shared path, so a
 * path must be built before the flyers that use it.
 */
#include "waves/Wave4Astronauts.h"

#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "enemies/Astronaut.h"
#include "enemies/Chick.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPath.h"
#include "objects/NavGotoBezier.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(Wave4Astronauts, Wave);
GAME_REGISTER_OWN_CALL(RPCWave4AstronautsCreateWave, Wave4Astronauts, RPCWaveCreateWave);

namespace {
// Both paths move on by a thirty-second of their length a second.
constexpr float kFourAstronautsPathSpeed = 0.03125f;
constexpr int32_t kFourAstronautsChordMode = 2;
}  // namespace

Wave4Astronauts::Wave4Astronauts() { titleTextId = TXT_WAVE4ASTRONAUTS; }

void Wave4Astronauts::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    // The lap's corners are at x = -a and a, and y = c - b and c + b. With h = 1000 that is a band
    // from 200 to 400 above the centre. The points run clockwise from the upper right.
    const float a = 0.25f * w;
    const float b = 0.1f * h;
    const float c = 0.3f * h;
    auto* lap = formation.addToRear<HelperPath>(
        [](HelperPath& p) { p.setMotion(kFourAstronautsChordMode, kFourAstronautsPathSpeed, 0); },
        [&](HelperPath& p) {
            p.addPoint(V3(a, c + b, 0), V3(200, -200, 0));
            p.addPoint(V3(a, c - b, 0), V3(-200, -200, 0));
            p.addPoint(V3(-a, c - b, 0), V3(-200, 200, 0));
            p.addPoint(V3(-a, c + b, 0), V3(200, 200, 0));
            p.closePath();
        });
    for (int32_t i = 0; i < kAstronauts; ++i) {
        auto* astronaut = Formation::make<Astronaut>(Formation::constructEnemy);
        astronaut->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
        formation.addToScene(astronaut);
        // The starting places step by an eighth of w from the left: with w = 1600 they are -400,
        // -200, 0 and 200.
        const float x = -0.25f * w + 0.5f * w * float(i) / float(kAstronauts);
        Formation::command<NavGotoBezier>(
            *astronaut->navigator, [](NavGotoBezier& g) { g.setSpeed(1.0f / 3, true); },
            [&](NavGotoBezier& g) {
                g.addPoint(V3(x, 0.65f * h, 0), V3(0, -100, 0));
                g.addPoint(V3(), V3(0, -1, 0));
                // At a rate of 1/3 the whole curve would take three seconds, so 0.1 s covers only
                // a small part of it. The target at the centre is not where the astronaut ends up;
                // following the lap takes over long before.
                g.setDuration(0.1);
            });
        Formation::command<NavFollowPath>(
            *astronaut->navigator, [&](NavFollowPath& f) { f.setParameters(lap, float(i) / float(kAstronauts)); },
            [](NavFollowPath& f) { f.setInfluence(InterpolationCurve::SineInOut, 0.25f); });
    }
    buildRow(formation, 0);
    buildRow(formation, 1);
}

void Wave4Astronauts::buildRow(Formation& formation, int32_t j)
{
    const float w = formation.w;
    const float h = formation.h;
    // The sign s mirrors the arch, its tangents and the chicks' places together, so one set of
    // formulas serves both directions. With s = -1 the arch runs from 0.55 w to -0.55 w. Changing
    // the sign in one place only would set the chicks against their path.
    const float s = j == 0 ? -1.0f : 1.0f;
    const float y = -0.125f * h + 0.05f * h * float(j);
    auto* arch =
        formation.addToRear<HelperPath>([&](HelperPath& p) { p.setMotion(0, kFourAstronautsPathSpeed, -s * kHalfPi); },
                                        [&](HelperPath& p) {
                                            // The arch is left open, and its ends lie past half of
                                            // w, so the step from the end back to the start
                                            // happens outside the width w.
                                            p.setLooping(true);
                                            p.addPoint(V3(-0.55f * s * w, y - 50, 0), V3(200 * s, 0, 0));
                                            p.addPoint(V3(0, y + 50, 0), V3(200 * s, 0, 0));
                                            p.addPoint(V3(0.55f * s * w, y - 50, 0), V3(200 * s, 0, 0));
                                        });
    auto* row = formation.addToScene<GroupDelay>([](GroupDelay& d) { d.construct(0.0, 0.1, 0.1, 1, false); });
    for (int32_t k = 0; k < kChicksPerRow; ++k) {
        auto* chick = Formation::addMember<Chick>(*row, Formation::constructEnemy);
        chick->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
        // Aims the entry near the spot where the chick joins the arch. For w = 1600, s = 1 and k =
        // 2 the place is -400, and the path offset below is 2 / 8 = 0.25. For s = -1 the place is
        // 400.
        const float place = s * (-0.5f * w + w * float(k) / float(kChicksPerRow));
        Formation::command<NavGotoBezier>(
            *chick->navigator, [](NavGotoBezier& g) { g.setSpeed(1.0f / 3, true); },
            [&](NavGotoBezier& g) {
                g.addPoint(V3(-0.25f * w + 0.5f * w * float(j), 0.575f * h, 0), V3(0, -100, 0));
                g.addPoint(V3(place, y, 0), V3(0, -100, 0));
                // Two seconds of a three-second curve: the arch takes over before the chick has
                // reached its place.
                g.setDuration(2.0);
            });
        Formation::command<NavFollowPath>(
            *chick->navigator, [&](NavFollowPath& f) { f.setParameters(arch, float(k) / float(kChicksPerRow)); },
            [](NavFollowPath& f) { f.setInfluence(InterpolationCurve::QuadIn, 1.0f); });
    }
}
