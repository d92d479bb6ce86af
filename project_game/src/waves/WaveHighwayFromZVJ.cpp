/*
 * Builds a road of eggshells whose lanes all hang on one moving anchor. The shells follow straight
 * lane paths, and the anchor's position and tilt are added on top, so the whole road sways as one.
 * Every third shell carries a saucer whose commands are queued in advance by hideSaucerIn and
 * which fights by itself after the shell breaks.
 */
#include "waves/WaveHighwayFromZVJ.h"

#include "enemies/EggshellVariant.h"
#include "enemies/EnemyDummy.h"
#include "enemies/UfoSaucerAlien.h"
#include "language/TextIds.h"
#include "objects/HelperPath.h"
#include "objects/NavAttack.h"
#include "objects/NavDelay.h"
#include "objects/NavFollowPath.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavGotoBezierRandom.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveHighwayFromZVJ, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveHighwayFromZVJCreateWave, WaveHighwayFromZVJ, RPCWaveCreateWave);

namespace {
// A saucer held in a shell: once freed it waits a second where the shell broke, then for ever warns, fires and
// flies to a random place.
void hideSaucerIn(EggshellVariant& shell)
{
    auto* saucer = Formation::make<UfoSaucerAlien>(Formation::constructEnemy);
    Navigator& navigator = *saucer->navigator;
    navigator.setOrientation(Navigator::ORIENT_TILT_QUARTER);
    navigator.setLoopMode(3);
    shell.setContent(saucer);
    Formation::command<NavDelay>(
        navigator, [](NavDelay& c) { c.setParameters(1.0); }, Formation::none);
    // The order matters: the warning lasts one second before the beam, which also lasts one
    // second, and then comes the flight to a new place.
    for (const int32_t attack : {int32_t(UfoSaucerAlien::ATTACK_WARNING), int32_t(UfoSaucerAlien::ATTACK_BEAM)}) {
        Formation::command<NavAttack>(
            navigator, [attack](NavAttack& c) { c.setParameters(attack); }, [](NavAttack& c) { c.setDuration(1.0); });
    }
    Formation::command<NavGotoBezierRandom>(
        navigator, [](NavGotoBezierRandom& c) { c.setParameters(100, false, -0.8f, 0.8f, 0.8f, -0.5f, 200); },
        Formation::none);
}
}  // namespace

WaveHighwayFromZVJ::WaveHighwayFromZVJ() { titleTextId = TXT_WAVEHIGHWAYFROMZVJ; }

void WaveHighwayFromZVJ::local_createWave()
{
    Formation formation(controller());
    // The anchor blends in over 8 s from above onto a closed loop through (100, 0) and (-100, 0), which it then
    // flies for ever; the highway tilts a little as it circles.
    auto* anchor = formation.addToScene<EnemyDummy>(Formation::constructEnemy);
    Navigator& navigator = *anchor->navigator;
    navigator.setOrientation(Navigator::ORIENT_TILT_SIXTEENTH);
    navigator.setLoopMode(2);
    navigator.jumpTo(V3(0, 0.575f * formation.h, 0), 0, nullptr);
    Formation::command<NavGotoBezier>(
        navigator, [](NavGotoBezier& c) { c.setSpeed(0.125f, true); },
        [](NavGotoBezier& c) {
            // Both points are passed heading downwards, so the closed curve crosses itself between
            // them, like a figure of eight lying on its side.
            c.addPoint(V3(100, 0, 0), V3(0, -100, 0));
            c.addPoint(V3(-100, 0, 0), V3(0, -100, 0));
            c.closePath();
            c.setInfluence(InterpolationCurve::QuadOut, 0.125f);
        });
    for (int32_t i = 0; i < kLanes; ++i) {
        buildLane(formation, *anchor, i);
    }
}

void WaveHighwayFromZVJ::buildLane(Formation& formation, EnemyDummy& anchor, int32_t i)
{
    // Even lanes run from left to right and odd ones from right to left; d flips the end points
    // and the tangents together.
    const float d = i % 2 == 0 ? 1.0f : -1.0f;
    // Lanes are a third of 200 apart, about 66.7 units, counted down from 220: lane 1 is at 153.3
    // and lane 3 at 20.
    const float y = 220 - 200 * float(i) / 3;
    const float w = formation.w;
    auto* lane = formation.addToRear<HelperPath>([](HelperPath& p) { p.setMotion(1, 0.1f, 0); },
                                                 [&](HelperPath& p) {
                                                     // The path repeats but is not closed, so a shell
                                                     // goes from its end straight back to its start. Both
                                                     // ends lie a quarter of w beyond the edges of the
                                                     // view, which keeps that jump out of sight.
                                                     p.setLooping(true);
                                                     p.addPoint(V3(-0.75f * w * d, y, 0), V3(100 * d, 0, 0));
                                                     p.addPoint(V3(0.75f * w * d, y, 0), V3(100 * d, 0, 0));
                                                 });
    for (int32_t j = 0; j < kSlots; ++j) {
        auto* shell = Formation::make<EggshellVariant>([](EggshellVariant& e) { e.construct(1.0f, 0); });
        // Slots 0, 3, 6 and so on get a saucer. It is put in before the shell joins the scene.
        if (j % 3 == 0) {
            hideSaucerIn(*shell);
        }
        formation.addToScene(shell);
        shell->navigator->setOrientation(Navigator::ORIENT_NONE);
        // Dividing the slot number by kSlots spaces the shells evenly over the lane, with the same
        // gap across the point where it repeats.
        Formation::command<NavFollowPath>(
            *shell->navigator, [&](NavFollowPath& c) { c.setParameters(lane, float(j) / kSlots); },
            [&](NavFollowPath& c) { c.setAttachedFormation(&anchor); });
    }
}
