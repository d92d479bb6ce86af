/*
 * Stages a one-actor scene whose constructor sets up the music, backdrop and ship and gives the
 * movement once as targets. Each tick then only plays the timed caption and the ending by the
 * scene's clock, before handing over to the base class.
 */
#include "cutscenes/CutscenePlanetEarthDone4.h"

#include "base/EffectSupport.h"
#include "core/ResourceManager.h"
#include "cutscenes/CutsceneActor.h"
#include "language/TextIds.h"
#include "media/SoundStream.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kPlanetEarthDone4Lines[] = {
    {5.1, S::Caption, TXT_CUTSCENEPLANETEARTHDONE4X1, 5},
};
// The first time falls before the villain's 12 s glide is over, so a change to either needs a look
// at the other.
constexpr Cutscene::Ending kPlanetEarthDone4Ending{11.1, 12.1, false};

}  // namespace

CutscenePlanetEarthDone4::CutscenePlanetEarthDone4()
{
    music = FIND_RESOURCE(SoundStream, u"musicVillain");
    addStarfield();
    addSun(V3(), 3.0f, 4.0f);
    villain = new CutsceneActor;
    villain->setSkin(findFrame(u"henterpriseCutscene:0"));
    villain->baseScaleX = -1;
    villain->setPosition(-0.6f * halfW(), 0.3f * halfH(), 0);
    // It reaches the sun's centre after 12 s, growing over the first 10.
    villain->moveTo(0, 0, 0, InterpolationCurve::QuadOut, 12);
    villain->scaleValue.setValue(0.75f);
    steer(villain->scaleValue, InterpolationCurve::Linear, 0.1f, 1.0f);
    actorLayer->addChild(villain);
}

void CutscenePlanetEarthDone4::tickContents(double now, double dt)
{
    playLines(kPlanetEarthDone4Lines, now, dt);
    playEnding(kPlanetEarthDone4Ending, now, dt);
    Cutscene::tickContents(now, dt);
}
