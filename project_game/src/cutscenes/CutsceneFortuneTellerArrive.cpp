/*
 * Plays the meeting with the fortune teller from a line table and a few timed moves. The
 * constructor puts camera and ship far to the left; at 0.1 both start gliding towards the middle,
 * and at the end the ship turns round and leaves. Lines go from playLines through the virtual
 * speak to speakWithTeller, which hands Speaker::Other to tellerSays and the rest to the base
 * class. The sky and speech helpers are static and take the scene, so another scene can use them
 * without deriving from this one.
 */
#include "cutscenes/CutsceneFortuneTellerArrive.h"

#include "base/GameSounds.h"
#include "core/MathConstants.h"
#include "core/ResourceManager.h"
#include "cutscenes/FortuneTellerSprite.h"
#include "cutscenes/HenSoloShip.h"
#include "cutscenes/ShipPuppet.h"
#include "effects/SpeechBubble.h"
#include "language/TextIds.h"
#include "media/Language.h"
#include "media/Sound.h"

namespace {

using S = Cutscene::Speaker;
// Each line ends no later than the next one starts, so their display times do not overlap: 63.1 +
// 8 = 71.1. The moves in tickContents are timed against these entries, so shifting a line can mean
// shifting a move.
constexpr Cutscene::Line kFortuneTellerArriveLines[] = {
    {3.1, S::Caption, TXT_CUTSCENEFORTUNETELLERARRIVE1, 3},
    {7.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERARRIVE2, 2},
    {11.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE3, 3},
    {14.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERARRIVE4, 4},
    {18.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE5, 4},
    {22.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE6, 3},
    {25.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE7, 3},
    {29.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERARRIVE8, 3},
    {32.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERARRIVE9, 3},
    {37.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE10, 4},
    {44.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERARRIVE11, 2},
    {46.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE12, 3},
    {52.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE13, 3},
    {55.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE14, 5},
    {60.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERARRIVE15, 3},
    {63.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE16, 8},
    {71.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERARRIVE17, 2},
    {73.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE18, 3},
    {78.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE19, 4},
    {83.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE20, 4},
    {87.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERARRIVE21, 2},
    {90.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE22, 4},
    {94.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERARRIVE23, 2},
    {97.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE24, 4},
    {102.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERARRIVE25, 3},
    {106.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE26, 4},
    {110.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERARRIVE27, 3},
    {114.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE28, 8},
    {122.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERARRIVE29, 2},
    {125.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE30, 6},
    {133.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE31, 4},
    {137.1, S::Other, TXT_CUTSCENEFORTUNETELLERARRIVE32, 3},
    {143.1, S::Caption, TXT_CUTSCENEFORTUNETELLERARRIVE33, 3},
    {148.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERARRIVE34, 5},
    {153.1, S::ShipLeft, TXT_CUTSCENEFORTUNETELLERARRIVE35, 5},
    {158.1, S::Caption, TXT_CUTSCENEFORTUNETELLERARRIVE36, 3},
};
constexpr Cutscene::Ending kFortuneTellerArriveEnding{165.1, 166.1, true};
// The teller's bubble stands to her left.
constexpr float kTellerBubbleX = -80;

}  // namespace

CutsceneFortuneTellerArrive::CutsceneFortuneTellerArrive()
{
    addTellerSky(*this);
    henSolo = new HenSoloShip;
    henSolo->setPosition(150, -50, 0);
    actorLayer->addChild(henSolo);
    auto* teller = new FortuneTellerSprite;
    teller->onXformChanged();
    actorLayer->addChild(teller);
    // Half a screen further left than the camera's start; flyIn closes that gap while both travel
    // right.
    addShip(V3(-3 * halfW(), 0, 0), 0, 1.0f);
    placeCamera(-2 * halfW());
}

void CutsceneFortuneTellerArrive::addTellerSky(Cutscene& scene)
{
    scene.addStarfield();
    scene.addSun(V3(-2 * halfW(), 0.75f * halfH(), 0), 1.0f, 2.0f, 0xffff8000, 0xff408040);
}

void CutsceneFortuneTellerArrive::tellerSays(Cutscene& scene, bool side, const std::u16string& text, double seconds)
{
    auto* bubble = new SpeechBubble(0, true);
    bubble->setPosition(V3(kTellerBubbleX, 0, 0));
    if (side) {
        bubble->setScale(V3(-1, 1, 1));
    }
    bubble->setText(0, text, seconds);
    scene.actorLayer->addChild(bubble);
    playSound(FIND_RESOURCE(Sound, u"speechBeep2"), 1.0f);
}

void CutsceneFortuneTellerArrive::speakWithTeller(Cutscene& scene, const Line& line)
{
    if (line.speaker == Speaker::Other) {
        // Every line of the teller opens to her left.
        tellerSays(scene, true, languageText(line.textId), line.seconds);
    } else {
        // The qualified name turns off virtual dispatch. A plain scene.speak(line) would return to
        // the override that called this method and recurse without end.
        scene.Cutscene::speak(line);
    }
}

void CutsceneFortuneTellerArrive::speak(const Line& line) { speakWithTeller(*this, line); }

void CutsceneFortuneTellerArrive::tickContents(double now, double dt)
{
    playLines(kFortuneTellerArriveLines, now, dt);
    if (crosses(now, dt, 0.1)) {
        flyIn(-150, -100, 0);
    }
    if (crosses(now, dt, 4.1)) {
        henSolo->moveTo(5 * halfW(), 0, 0, InterpolationCurve::QuadIn, 8);
    }
    // The 10 s glide started at 0.1 ends here, so the exhaust drops to a quarter.
    if (crosses(now, dt, 10.1)) {
        throttle(0.25f, 1.0f);
    }
    // The ship's last line ends now, at 153.1 + 5. At rate 0.5 the half turn takes 2 s and is
    // complete at 160.1, when the ship sets off.
    if (crosses(now, dt, 158.1)) {
        steer(mainPuppet->angle, InterpolationCurve::SineInOut, 0.5f, kPi);
    }
    if (crosses(now, dt, 160.1)) {
        throttle(1.0f, 0.5f);
        // The 10 s flight would last until 170.1, but the fade starts at 165.1 and the scene
        // finishes at 166.1, so the ship is still under way when the picture goes.
        mainPuppet->moveTo(-2 * halfW(), 0, 0, InterpolationCurve::QuadIn, 10);
    }
    playEnding(kFortuneTellerArriveEnding, now, dt);
    Cutscene::tickContents(now, dt);
}
