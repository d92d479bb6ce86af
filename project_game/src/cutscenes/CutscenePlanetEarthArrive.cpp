/*
 * Brings the ship to an eclipsed earth and lets pairs of chickens swarm from the planet towards
 * it. Between 22.1 s and 37.1 s each tick runs riseChickens, which spawns new pairs by a timer and
 * then moves all chickens of the group. A chicken's place and size are both derived from its
 * progress between its start and the ship. The sky is built by a static helper that
 * CutscenePlanetEarthDone1 uses as well.
 */
#include "cutscenes/CutscenePlanetEarthArrive.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "core/MathConstants.h"
#include "core/ResourceManager.h"
#include "cutscenes/ChickenPuppet.h"
#include "cutscenes/ShipPuppet.h"
#include "effects/LoopedSoundHolder.h"
#include "language/TextIds.h"
#include "media/SoundGroup.h"
#include "widgets/RingPulse.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kPlanetEarthArriveLines[] = {
    {9.1, S::ShipLeft, TXT_CUTSCENEPLANETEARTHARRIVE1, 3},  {13.1, S::Caption, TXT_CUTSCENEPLANETEARTHARRIVE2, 5},
    {18.1, S::Caption, TXT_CUTSCENEPLANETEARTHARRIVE3, 4},  {22.1, S::Caption, TXT_CUTSCENEPLANETEARTHARRIVE4, 6},
    {29.1, S::ShipLeft, TXT_CUTSCENEPLANETEARTHARRIVE5, 6},
};
constexpr Cutscene::Ending kPlanetEarthArriveEnding{36.1, 38.1, true};
// The chickens rise from 22.1 s until 37.1 s; their plucks swell over those 15 s.
constexpr double kRiseFrom = 22.1;
constexpr double kRiseUntil = 37.1;
constexpr double kRiseSeconds = 15;
constexpr float kSpawnRadius = 80;
// Black at alpha 192 of 255, so about a quarter of the sun still shows through.
constexpr UColor kEclipse = 0xc0000000;

}  // namespace

CutscenePlanetEarthArrive::CutscenePlanetEarthArrive()
{
    addEclipsedSky(*this);
    addSprite(u"planets:3", V3(partW(4), partH(8), 0));
    chickenGroup = new VyrBase;
    actorLayer->addChild(chickenGroup);
    addShip(V3(-3 * halfW(), 50, 0), 0, 1.0f);
    placeCamera(-2 * halfW());
}

void CutscenePlanetEarthArrive::addEclipsedSky(Cutscene& scene)
{
    scene.addStarfield();
    const V3 sunAt(-halfW(), halfH(), 0);
    scene.addSun(sunAt, 1.5f, 2.0f);
    // The ring has to be moved onto the sun by hand, because addRing is given no position.
    scene.addRing(2.0f, kEclipse)->setPosition(sunAt);
    scene.addSwarm(scene.actorLayer, u"henterpriseCutscene:3", sunAt, kPi, kPi, 2 * halfW());
}

void CutscenePlanetEarthArrive::spawnChickens(double now)
{
    const float turn = kTwoPi * randomFraction();
    const float reach = kSpawnRadius * randomFraction();
    const V3 p(partW(4) + reach * std::cos(turn), partH(8) + reach * std::sin(turn), 0);
    // Both chickens start at the same point and drift apart through their different rates. A rate
    // of 0.75 to 1 over 15 s means 15 to 20 s for the whole way.
    for (int i = 0; i < 2; ++i) {
        auto* chicken = new ChickenPuppet(p.x, p.y, p.z);
        chicken->approachRate = (0.75 + 0.25 * randomFraction()) / kRiseSeconds;
        chicken->rotation.z = kPi / 4 * randomFraction() - kPi / 8;
        chickenGroup->addChildFirst(chicken);
        LoopedSoundHolder pluck;
        Sound* sound = FIND_RESOURCE(SoundGroup, u"chickenPlucks")->pick();
        const float pitch = 0.5f + 0.3f * randomFraction();
        const float x = halfW() * randomFraction();
        // The swell runs from 0 at 22.1 s through 0.5 at 29.6 s towards 1 at 37.1 s, which holds
        // only while spawning stays inside that window.
        pluck.play(sound, x, 0, 0, pitch, static_cast<float>((now - kRiseFrom) / kRiseSeconds), 0);
        pluck.release();
    }
}

void CutscenePlanetEarthArrive::riseChickens(double now, double dt)
{
    spawnTimer += dt;
    if (spawnTimer >= spawnInterval) {
        // The timer restarts from zero and drops any excess, so a tick adds one pair at most. With
        // ticks of 0.03 s a pair comes every 0.12 s, not every 0.1 s.
        spawnTimer = 0;
        spawnChickens(now);
    }
    // Chickens spawned in this tick are in the list already, so they get their size and place at
    // once. The cast is unchecked: chickenGroup may hold nothing but ChickenPuppet objects.
    for (BasicLink* link = chickenGroup->firstChild; link; link = link->next) {
        auto* chicken = static_cast<ChickenPuppet*>(link);
        chicken->approachProgress =
            std::min(chicken->approachProgress + static_cast<float>(dt * chicken->approachRate), 1.0f);
        const float progress = chicken->approachProgress;
        chicken->setScale(V3(progress * progress, progress * progress, 1));
        // The goal is the ship's current position, read afresh each tick, so the chickens keep
        // homing in on it if it moves. At progress 0.5 a chicken has a quarter of its full scale.
        chicken->basePosition =
            V3::interpolate(chicken->startPosition, mainPuppet->position, progress, InterpolationCurve::QuadIn);
    }
}

void CutscenePlanetEarthArrive::tickContents(double now, double dt)
{
    playLines(kPlanetEarthArriveLines, now, dt);
    if (crosses(now, dt, 0.1)) {
        flyIn(0, -partH(8), partW(8));
    }
    if (crosses(now, dt, 9.1)) {
        throttle(0.25f, 1.0f);
    }
    if (now >= kRiseFrom && now < kRiseUntil) {
        riseChickens(now, dt);
    }
    playEnding(kPlanetEarthArriveEnding, now, dt);
    Cutscene::tickContents(now, dt);
}
