/*
 * Shows the sun being freed: at 2.1 s the feathers are sent off to the left, and from 3 s to 7 s
 * the dark ring fades out. The fan itself is only heard, through a loop started on activation.
 */
#include "cutscenes/CutscenePlanetEarthDone2.h"

#include "base/EffectSupport.h"
#include "core/LerpFunctions.h"
#include "core/MathConstants.h"
#include "core/ResourceManager.h"
#include "cutscenes/CutsceneActor.h"
#include "language/TextIds.h"
#include "media/Sound.h"
#include "widgets/RingPulse.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kPlanetEarthDone2Lines[] = {
    {6.1, S::Caption, TXT_CUTSCENEPLANETEARTHDONE2X1, 4},
};
constexpr Cutscene::Ending kPlanetEarthDone2Ending{11.1, 12.1, false};
// The ring vanishes between 3 s and 7 s.
constexpr float kUncoverFrom = 3;
constexpr float kUncoverTo = 7;

}  // namespace

CutscenePlanetEarthDone2::CutscenePlanetEarthDone2()
{
    addStarfield();
    addSun(V3(), 3.0f, 4.0f);
    eclipse = addRing(2.0f, 0xff000000);
    // A group of its own lets blowSwarmAway walk the feathers without touching other actors. The
    // cast there relies on the group holding only CutsceneActor objects.
    swarm = new VyrBase;
    actorLayer->addChild(swarm);
    addSwarm(swarm, u"henterpriseCutscene:1", V3(), 0, kTwoPi, halfW());
}

void CutscenePlanetEarthDone2::onActivate(bool firstTime)
{
    Cutscene::onActivate(firstTime);
    fanSound.play(FIND_RESOURCE(Sound, u"fanLoop"), 0, 0, 0, 1.0f, 1.0f, 0);
}

void CutscenePlanetEarthDone2::blowSwarmAway()
{
    for (BasicLink* link = swarm->firstChild; link; link = link->next) {
        auto* actor = static_cast<CutsceneActor*>(link);
        const V3 at = actor->position;
        // All feathers cover the same distance, a full screen width, but in 8 to 12 s, so the
        // swarm pulls apart as it leaves.
        actor->moveTo(at.x - 2 * halfW(), at.y, at.z, InterpolationCurve::QuadIn, 8 + 4 * randomFraction());
    }
}

void CutscenePlanetEarthDone2::tickContents(double now, double dt)
{
    const float v = inverseLerpClamped(kUncoverFrom, kUncoverTo, static_cast<float>(now));
    // The fade starts slowly and speeds up: at 5 s v is 0.5 and the alpha 191, and at 7 s it is 0.
    eclipse->color = withAlpha(eclipse->color, static_cast<int32_t>(255 * (1 - v * v)));
    playLines(kPlanetEarthDone2Lines, now, dt);
    if (crosses(now, dt, 2.1)) {
        blowSwarmAway();
    }
    playEnding(kPlanetEarthDone2Ending, now, dt);
    Cutscene::tickContents(now, dt);
}
