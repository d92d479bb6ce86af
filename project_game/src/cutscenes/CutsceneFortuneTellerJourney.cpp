/*
 * Plays the scene that sends the ship to the fortune teller: a camera that stays put, a timed
 * dialogue and one departure at the end. The constructor builds the cast and picks the music,
 * which the base class starts on activation; tickContents then plays the line table and launches
 * the ship. The table has no Speaker::Other, so the base class's speak is enough.
 */
#include "cutscenes/CutsceneFortuneTellerJourney.h"

#include "core/MathConstants.h"
#include "core/ResourceManager.h"
#include "cutscenes/ShipPuppet.h"
#include "language/TextIds.h"
#include "media/SoundStream.h"
#include "widgets/RingPulse.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kFortuneTellerJourneyLines[] = {
    {2.1, S::Caption, TXT_CUTSCENEFORTUNETELLERJOURNEY1, 4},
    {6.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERJOURNEY2, 3},
    {9.1, S::Caption, TXT_CUTSCENEFORTUNETELLERJOURNEY3, 4},
    {13.1, S::Caption, TXT_CUTSCENEFORTUNETELLERJOURNEY4, 5},
    {18.1, S::Caption, TXT_CUTSCENEFORTUNETELLERJOURNEY5, 7},
    {25.1, S::Caption, TXT_CUTSCENEFORTUNETELLERJOURNEY6, 5},
    {30.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERJOURNEY7, 4},
    {34.1, S::Caption, TXT_CUTSCENEFORTUNETELLERJOURNEY8, 6},
    {40.1, S::Caption, TXT_CUTSCENEFORTUNETELLERJOURNEY9, 5},
    {45.1, S::Caption, TXT_CUTSCENEFORTUNETELLERJOURNEY10, 4},
    {49.1, S::Caption, TXT_CUTSCENEFORTUNETELLERJOURNEY11, 7},
    {57.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERJOURNEY12, 5},
    {63.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERJOURNEY13, 7},
    {70.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERJOURNEY14, 4},
    {74.1, S::Caption, TXT_CUTSCENEFORTUNETELLERJOURNEY15, 5},
    {79.1, S::Caption, TXT_CUTSCENEFORTUNETELLERJOURNEY16, 4},
    {83.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERJOURNEY17, 4},
    {87.1, S::Caption, TXT_CUTSCENEFORTUNETELLERJOURNEY18, 4},
    {92.1, S::Caption, TXT_CUTSCENEFORTUNETELLERJOURNEY19, 4},
    {96.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERJOURNEY20, 4},
};
// The theme isn't faded out here, so it stays the current music and plays on into a following
// scene that sets none of its own.
constexpr Cutscene::Ending kFortuneTellerJourneyEnding{102.1, 103.1, false};

}  // namespace

CutsceneFortuneTellerJourney::CutsceneFortuneTellerJourney()
{
    music = FIND_RESOURCE(SoundStream, u"musicTheme");
    addStarfield();
    // Shared by the sun and the ring to keep them concentric. It lies near the upper left corner,
    // where addSwarm packs the feathers most densely.
    const V3 sunAt(-0.75f * halfW(), 0.75f * halfH(), 0);
    addSun(sunAt, 3.0f, 4.0f);
    ring = addRing(2.0f, 0x80000000);
    ring->setPosition(sunAt);
    // The feathers spread down and to the right from the screen's upper left corner, over a quarter disc.
    addSwarm(actorLayer, u"henterpriseCutscene:1", V3(-halfW(), halfH(), 0), -kPi / 2, kPi / 2, 2 * halfW());
    addShip(V3(0.75f * halfW(), 0, 0), kPi, 0.25f);
}

void CutsceneFortuneTellerJourney::tickContents(double now, double dt)
{
    playLines(kFortuneTellerJourneyLines, now, dt);
    if (crosses(now, dt, 96.1)) {
        throttle(1.0f, 1.0f);
        // Started with the last line. The 10 s flight would last until 106.1, past the finish at
        // 103.1, so it is cut short.
        mainPuppet->moveTo(-halfW(), 0, 0, InterpolationCurve::QuadIn, 10);
    }
    playEnding(kFortuneTellerJourneyEnding, now, dt);
    Cutscene::tickContents(now, dt);
}
