/*
 * Plays the return to the fortune teller, using one ship puppet for two passes: first small and
 * high across the sky, then at full size gliding in to talk. The sky and the teller's speech come
 * from CutsceneFortuneTellerArrive's static helpers, with speak overridden to route lines through
 * them. After the dialogue the ship turns round and leaves, and its departure is timed to end with
 * the scene.
 */
#include "cutscenes/CutsceneFortuneTellerReturn.h"

#include "core/MathConstants.h"
#include "cutscenes/CutsceneFortuneTellerArrive.h"
#include "cutscenes/FortuneTellerSprite.h"
#include "cutscenes/ShipPuppet.h"
#include "language/TextIds.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kFortuneTellerReturnLines[] = {
    {14.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERRETURN1, 3},
    {18.1, S::Other, TXT_CUTSCENEFORTUNETELLERRETURN2, 3},
    {21.1, S::Other, TXT_CUTSCENEFORTUNETELLERRETURN3, 4},
    {26.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERRETURN4, 3},
    {30.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERRETURN5, 3},
    {35.1, S::Other, TXT_CUTSCENEFORTUNETELLERRETURN6, 3},
    {40.1, S::Other, TXT_CUTSCENEFORTUNETELLERRETURN7, 3},
    {43.1, S::Other, TXT_CUTSCENEFORTUNETELLERRETURN8, 5},
    {49.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERRETURN9, 2},
    {54.1, S::Other, TXT_CUTSCENEFORTUNETELLERRETURN10, 4},
    {59.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERRETURN11, 2},
    {66.1, S::Other, TXT_CUTSCENEFORTUNETELLERRETURN12, 3},
    {70.1, S::Other, TXT_CUTSCENEFORTUNETELLERRETURN13, 10},
    {82.1, S::Other, TXT_CUTSCENEFORTUNETELLERRETURN14, 4},
    {89.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERRETURN15, 3},
    {93.1, S::Other, TXT_CUTSCENEFORTUNETELLERRETURN16, 3},
    {99.1, S::Other, TXT_CUTSCENEFORTUNETELLERRETURN17, 3},
    {104.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERRETURN18, 3},
    {108.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERRETURN19, 3},
    {112.1, S::Other, TXT_CUTSCENEFORTUNETELLERRETURN20, 2},
    {115.1, S::Other, TXT_CUTSCENEFORTUNETELLERRETURN21, 5},
    {121.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERRETURN22, 3},
};
constexpr Cutscene::Ending kFortuneTellerReturnEnding{129.1, 130.1, true};

}  // namespace

CutsceneFortuneTellerReturn::CutsceneFortuneTellerReturn()
{
    CutsceneFortuneTellerArrive::addTellerSky(*this);
    // A small ship crossing the sky first.
    addShip(V3(3 * halfW(), static_cast<float>(screenH() / 4), 0), kPi, 1.0f)->scaleValue.setValue(0.5f);
    auto* teller = new FortuneTellerSprite;
    teller->onXformChanged();
    actorLayer->addChild(teller);
    placeCamera(2 * halfW());
}

void CutsceneFortuneTellerReturn::speak(const Line& line) { CutsceneFortuneTellerArrive::speakWithTeller(*this, line); }

void CutsceneFortuneTellerReturn::tickContents(double now, double dt)
{
    playLines(kFortuneTellerReturnLines, now, dt);
    if (crosses(now, dt, 0.1)) {
        // Six half widths in 10 s at constant speed: by 8.1 the ship is at 3 - 6 * 0.8 = -1.8 half
        // widths, where the next block takes it over before the flight has ended.
        mainPuppet->moveTo(-3 * halfW(), static_cast<float>(screenH() / 4), 0, InterpolationCurve::Linear, 10);
        moveCamera(0, 0, 0, InterpolationCurve::QuadOut, 10);
    }
    if (crosses(now, dt, 8.1)) {
        mainPuppet->scaleValue.setValue(1.0f);
        // The jump has to come before moveTo, so that the second pass starts from the far left and
        // not from where the first pass was broken off.
        mainPuppet->setPosition(-3 * halfW(), 0, 0);
        mainPuppet->moveTo(-150, -100, 0, InterpolationCurve::QuadOut, 5);
        mainPuppet->angle.setValue(-kPi / 4);
        // Rate 0.2 takes 5 s, so the ship levels out from its -45 degree tilt just as the glide
        // ends at 13.1. The angle is set first to give the easing its start.
        steer(mainPuppet->angle, InterpolationCurve::QuadOut, 0.2f, 0);
    }
    if (crosses(now, dt, 12.1)) {
        // One second at rate 1 brings the exhaust down by 13.1, when the ship comes to rest and
        // before the first line at 14.1.
        throttle(0.25f, 1.0f);
    }
    if (crosses(now, dt, 123.1)) {
        // The half turn takes 2 s and is complete at 125.1, when the ship sets off.
        steer(mainPuppet->angle, InterpolationCurve::SineInOut, 0.5f, kPi);
    }
    if (crosses(now, dt, 125.1)) {
        mainPuppet->moveTo(-2 * halfW(), 0, 0, InterpolationCurve::QuadIn, 5);
        // Rate 0.25 reaches full power after 4 s, at 129.1 when the fade begins; the 5 s flight
        // ends at 130.1 with the scene.
        throttle(1.0f, 0.25f);
    }
    playEnding(kFortuneTellerReturnEnding, now, dt);
    Cutscene::tickContents(now, dt);
}
