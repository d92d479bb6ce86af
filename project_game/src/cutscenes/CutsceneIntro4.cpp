/*
 * Lets a battleship drift slowly across the sun while a black ring in front of the sun turns from
 * clear to dark. Each tick sets the ring's alpha from the clock and, once nextFeatherTime has
 * passed, throws a batch of feathers from where the battleship is at that moment. Each batch sets
 * the time of the next one. The feathers fly on by their own moves and need no further steering
 * from the scene.
 */
#include "cutscenes/CutsceneIntro4.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "core/LerpFunctions.h"
#include "core/MathConstants.h"
#include "core/RandomSeed.h"
#include "cutscenes/CutsceneActor.h"
#include "language/TextIds.h"
#include "widgets/RingPulse.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kIntro4Lines[] = {
    {5.1, S::Caption, TXT_CUTSCENEINTRO4X1, 4},
    {11.1, S::Caption, TXT_CUTSCENEINTRO4X2, 4},
};
constexpr Cutscene::Ending kIntro4Ending{15.1, 16.1, false};
// The sun darkens from 5 s and would be covered at 20 s.
constexpr float kRingDarkFrom = 5;
constexpr float kRingDarkTo = 20;
constexpr float kFeatherReach = 400;
// Seconds between two batches: 0.1 and up to the 32-bit floats' gap from 0.1 to 0.5 more.
constexpr double kPauseBetween = 0.1;
constexpr double kPauseSpread = double{0.5f} - double{0.1f};

// A share of a length, worked out in double and kept as a float.
float share(double fraction, float length) { return static_cast<float>(fraction * length); }

}  // namespace

CutsceneIntro4::CutsceneIntro4()
{
    addStarfield();
    addSun(V3(), 3.0f, 4.0f);
    ring = addRing(2.0f, 0x00000000);
    // The feathers get their own layer, added ahead of the battleship. It is never moved here, so
    // the battleship's position can be used in it unchanged.
    featherLayer = new VyrBase;
    actorLayer->addChild(featherLayer);
    battleship = new CutsceneActor;
    battleship->setSkin(findFrame(u"henterpriseCutscene:0"));
    battleship->setPosition(share(0.6, halfW()), share(0.3, halfH()), 0);
    // The 25 s of drift outlast the scene, whose ending is at 15.1 s to 16.1 s, so the battleship
    // is still moving when it closes.
    battleship->moveTo(-halfW(), share(-0.3, halfH()), 0, InterpolationCurve::Linear, 25);
    battleship->scaleValue.setValue(0.75f);
    steer(battleship->scaleValue, InterpolationCurve::Linear, 0.05f, 1.25f);
    actorLayer->addChild(battleship);
}

void CutsceneIntro4::throwFeathers(double now)
{
    const uint32_t count = 1 + localRandom() % 4;
    const V3 from = battleship->position;
    for (uint32_t i = 0; i < count; ++i) {
        auto* feather = new CutsceneActor;
        feather->setSkin(findFrame(u"henterpriseCutscene:1"));
        // Directions run from -90 to 180 degrees. The quarter left out is the lower left, which is
        // where the battleship is heading.
        const float a = (kPi + kPi / 2) * randomFraction() - kPi / 2;
        const float reach = kFeatherReach * randomFraction();
        const float e = kTwoPi * randomFraction();
        const float w = kPi * randomFraction() - kPi / 2;
        const float q = 0.25f + 0.75f * randomFraction();
        const float d = 4 + 2 * randomFraction();
        feather->setPosition(from.x, from.y, from.z);
        feather->moveTo(from.x + reach * std::cos(a), from.y + reach * std::sin(a), from.z, InterpolationCurve::QuadOut,
                        d);
        feather->angle.setValue(e);
        // w is a spin per second, so the turn grows with the flight time d. For d = 4 the rates
        // here and for the scale are 0.2 and 0.5, so a feather reaches its size well before it
        // stops turning.
        steer(feather->angle, InterpolationCurve::QuadOut, 1 / (1.25f * d), e + d * w);
        feather->scaleValue.setValue(0);
        steer(feather->scaleValue, InterpolationCurve::QuadOut, 1 / (0.5f * d), q);
        featherLayer->addChild(feather);
    }
    nextFeatherTime = now + kPauseBetween + kPauseSpread * randomFraction();
}

void CutsceneIntro4::tickContents(double now, double dt)
{
    const float t = inverseLerpClamped(kRingDarkFrom, kRingDarkTo, static_cast<float>(now));
    // Squaring t makes the darkening start gently: at 12.5 s t is 0.5 and the alpha 63, not 127.
    ring->color = withAlpha(ring->color, static_cast<int32_t>(255 * t * t));
    if (now > nextFeatherTime) {
        throwFeathers(now);
    }
    playLines(kIntro4Lines, now, dt);
    playEnding(kIntro4Ending, now, dt);
    Cutscene::tickContents(now, dt);
}
