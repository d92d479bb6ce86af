/*
 * Gives story scenes their layers, timeline test, cast builders and ship moves. Each frame a scene
 * passes its time and step to playLines and playEnding; crosses picks the entries that fall due,
 * and speak sends a line to the caption or to say. addShip sets mainPuppet, which flyIn, throttle,
 * dive and flyOff use without a null test, so it has to come before them. Those moves only set
 * targets, which the puppet follows as it is ticked.
 */
#include "cutscenes/Cutscene.h"

#include <cmath>

#include "appdata/Global.h"
#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "core/InterpolatedValue.h"
#include "core/MathConstants.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "cutscenes/CutsceneActor.h"
#include "cutscenes/GalaxyBackdrop.h"
#include "cutscenes/ShipPuppet.h"
#include "effects/MessageBanner.h"
#include "effects/SpeechBubble.h"
#include "effects/SunGlow.h"
#include "media/Camera.h"
#include "media/Language.h"
#include "media/Quad.h"
#include "media/Skin.h"
#include "media/Sound.h"
#include "media/SoundStream.h"
#include "media/VyrAudio.h"
#include "media/VyrGraphics.h"
#include "scene/BlenderCamera.h"
#include "scene/ContextManager.h"
#include "scene/ObjectMover.h"
#include "scene/ScreenFade.h"
#include "widgets/RingPulse.h"
#include "widgets/Starfield.h"

namespace {

constexpr int32_t kCaptionFlags = MessageBanner::kCentreLines | MessageBanner::kBottomBlock;
constexpr float kCaptionWidthShare = 0.9f;
constexpr float kBubbleOffset = 20;
constexpr float kBubbleMargin = 5;
constexpr double kMusicFade = 1.0;
constexpr int32_t kSwarmSize = 100;
constexpr double kSwarmTurnSeconds = 90;
constexpr double kGlideSeconds = 10;
constexpr double kDashSeconds = 4;
// 1 / 4 s, so that the tilt and the shrinking in dive end together with the move of kDashSeconds;
// change the two together.
constexpr float kDiveRate = 0.25f;

Quad* corona() { return static_cast<Quad*>(findFrame(u"godcorona2:0")); }

}  // namespace

Cutscene::Cutscene()
{
    actorLayer = new VyrBase;
    addChild(actorLayer);
    captionLayer = new Context;
    addChild(captionLayer);
    captionBanner = new MessageBanner(global->fontMedium, 0, 10 - halfH(), 0, true, kCaptionFlags);
    captionBanner->wrapWidth = static_cast<int32_t>(kCaptionWidthShare * static_cast<float>(screenW()));
    // showCaption reuses this one banner for the whole scene, so it has to outlive the stretches
    // without text.
    captionBanner->removeWhenEmpty = false;
    captionLayer->addChild(captionBanner);
}

Cutscene::Cutscene(GalaxyForm) : Cutscene() { actorLayer->addChild(new GalaxyBackdrop); }

int32_t Cutscene::screenW() { return vyr->pVyrGraphics->virtualWidth; }
int32_t Cutscene::screenH() { return vyr->pVyrGraphics->virtualHeight; }
float Cutscene::halfW() { return partW(2); }
float Cutscene::halfH() { return partH(2); }
// The division drops the remainder before the conversion: a width of 1365 gives partW(2) = 682,
// not 682.5.
float Cutscene::partW(int32_t n) { return static_cast<float>(screenW() / n); }
float Cutscene::partH(int32_t n) { return static_cast<float>(screenH() / n); }

// The step covers the times after now - dt up to and including now, so neighbouring steps do not
// share a time. For a block at 3.1, the step from 3.09 to 3.11 runs it and the step from 3.11 to
// 3.13 doesn't. A block at 0 would not run in a step that starts at 0.
bool Cutscene::crosses(double now, double dt, double at) { return now >= at && now - dt < at; }

void Cutscene::onActivate(bool)
{
    VyrAudio* audio = vyr->pAudio;
    if (music && audio && audio->currentMusic != music) {
        audio->setMusic(music);
    }
}

void Cutscene::moveCamera(float x, float y, float, InterpolationCurve type, double seconds)
{
    BlenderCamera* view = getBlenderCamera();
    auto* mover = new ObjectMover(x, y, view->position.z);
    mover->curveType = type;
    mover->duration = seconds;
    view->addChild(mover);
}

void Cutscene::placeCamera(float x)
{
    BlenderCamera* view = getBlenderCamera();
    view->setPositionNow(x, 0, view->position.z);
}

void Cutscene::showCaption(const std::u16string& text, double seconds) { captionBanner->setText(text, seconds); }

void Cutscene::say(bool side, const std::u16string& text, double seconds)
{
    if (!mainPuppet) {
        return;
    }
    auto* bubble = new SpeechBubble(0, false);
    bubble->setPosition(V3(side ? -kBubbleOffset : kBubbleOffset, kBubbleOffset, 0));
    if (side) {
        bubble->setScale(V3(-1, 1, 1));
    }
    // A third of the screen, cut down so that the bubble stays kBubbleMargin inside the view. With
    // a 900 wide screen, a view from -450 to 450 and the puppet at -350, a left bubble starts at
    // -370; 300 would reach -670, so the width becomes -370 + 445 = 75.
    float width = static_cast<float>(screenW() / 3);
    const float xs = mainPuppet->position.x + bubble->position.x;
    const Camera::Rect view = camera->getVisibleRect(0);
    if (side && view.left + kBubbleMargin > xs - width) {
        width = xs - (view.left + kBubbleMargin);
    } else if (!side && xs + width > view.right - kBubbleMargin) {
        width = (view.right - kBubbleMargin) - xs;
    }
    bubble->setText(width, text, seconds);
    actorLayer->addChild(bubble);
    // The bubble is a child of the actor layer, not of the puppet. Its position so far is only the
    // offset from the puppet, which is kept here along with the link.
    mainPuppet->bubbleLink.set(bubble);
    mainPuppet->bubbleOffset = bubble->position;
    playSound(FIND_RESOURCE(Sound, u"speechBeep"), 1.0f);
}

void Cutscene::fadeToBlack() { global->contextManager->screenFade->fadeTarget = 1; }

void Cutscene::musicOut()
{
    VyrAudio* audio = vyr->pAudio;
    if (audio && audio->currentMusic) {
        audio->currentMusic->setVolume(0, kMusicFade);
        // With no current music left, a later onActivate sees a difference and sets its stream
        // again, even if it is the one just faded.
        audio->currentMusic = nullptr;
    }
}

void Cutscene::steer(InterpolatedValue& value, InterpolationCurve type, float rate, float target)
{
    // The rate is the share of the whole way covered per second, so 0.25 takes 4 s whatever the
    // distance.
    value.type = type;
    value.speed = rate;
    value.setTarget(target, 0);
}

void Cutscene::playLines(std::span<const Line> lines, double now, double dt)
{
    // The whole table is scanned each frame, so no read position is kept; a long step that crosses
    // several entries runs them in table order.
    for (const Line& line : lines) {
        if (crosses(now, dt, line.at)) {
            speak(line);
        }
    }
}

void Cutscene::speak(const Line& line)
{
    if (line.speaker == Speaker::Caption) {
        showCaption(languageText(line.textId), line.seconds);
    } else {
        // Speaker::Other also lands here and opens to the right, since only ShipLeft sets the
        // side; scenes with a second speaker override speak to catch it first.
        say(line.speaker == Speaker::ShipLeft, languageText(line.textId), line.seconds);
    }
}

void Cutscene::playEnding(const Ending& ending, double now, double dt)
{
    if (crosses(now, dt, ending.fadeAt)) {
        fadeToBlack();
        if (ending.musicOut) {
            musicOut();
        }
    }
    if (crosses(now, dt, ending.finishAt)) {
        finished = true;
    }
}

void Cutscene::addStarfield() { actorLayer->addChild(new Starfield(false)); }

SunGlow* Cutscene::addSun(const V3& at, float scale, float coronaScale, UColor colour, UColor coronaColour)
{
    auto* sun = new SunGlow(at.x, at.y, at.z, scale, colour, *corona(), coronaScale, coronaColour);
    actorLayer->addChild(sun);
    return sun;
}

RingPulse* Cutscene::addRing(float scale, UColor colour)
{
    auto* ring = new RingPulse(*corona(), 0.1f, 1.0);
    ring->setScaleXY(scale);
    ring->color = colour;
    actorLayer->addChild(ring);
    return ring;
}

Renderable* Cutscene::addSprite(const std::u16string& frame, const V3& at)
{
    auto* sprite = new Renderable;
    sprite->setSkin(findFrame(frame));
    sprite->setPosition(at);
    actorLayer->addChild(sprite);
    return sprite;
}

Renderable* Cutscene::addEarth()
{
    const float c = camera->position.z;
    // At depth -100 the view is this many times larger than at depth 0. With the camera at 400 the
    // factor is 1.25, so a half height of 300 puts the point at -375 - 4 = -379.
    const float k = (c + 100) / c;
    Renderable* earth = addSprite(u"earth:0", V3(0, -halfH() * k - 4, -100));
    // The picture hangs from its foot: its centre goes to that point, so the earth shows its upper half only.
    const Skin& picture = *earth->pSkin;
    earth->setPosition(earth->position + picture.origin - picture.center);
    return earth;
}

ShipPuppet* Cutscene::addShip(const V3& at, float angle, float exhaustPower)
{
    mainPuppet = new ShipPuppet;
    mainPuppet->view = camera;
    mainPuppet->setPosition(at.x, at.y, at.z);
    mainPuppet->angle.setValue(angle);
    mainPuppet->exhaustPower.setValue(exhaustPower);
    actorLayer->addChild(mainPuppet);
    return mainPuppet;
}

void Cutscene::addSwarm(VyrBase* parent, const std::u16string& frame, const V3& centre, float fromAngle,
                        float spanAngle, float radius)
{
    for (int32_t i = 0; i < kSwarmSize; ++i) {
        auto* actor = new CutsceneActor;
        actor->setSkin(findFrame(frame));
        const float a = randomFraction();
        const float d = fromAngle + spanAngle * randomFraction();
        // Squaring a crowds the centre: a is below 0.5 for about half the actors, which puts them
        // within a quarter of the radius.
        const float r = radius * a * a;
        actor->setPosition(centre.x + r * std::cos(d), centre.y + r * std::sin(d), centre.z);
        const float e = kTwoPi * randomFraction();
        actor->angle.setValue(e);
        // Lies within pi / 20 either way, about 0.157 radians per second, so over 90 s it adds at
        // most about 14.1 radians to e in the target.
        const float f = (kPi * randomFraction() - kPi / 2) * 0.1f;
        steer(actor->extraAngle, InterpolationCurve::Linear, static_cast<float>(1 / kSwarmTurnSeconds),
              static_cast<float>(kSwarmTurnSeconds) * f + e);
        // Actors get smaller with distance: the scale is drawn from 0.5 to 1 at the centre and
        // from 0.25 to 0.5 at the rim.
        actor->scaleValue.setValue((1 - a * a / 2) * (0.5f + 0.5f * randomFraction()));
        parent->addChild(actor);
    }
}

void Cutscene::flyIn(float shipX, float shipY, float cameraX)
{
    mainPuppet->moveTo(shipX, shipY, 0, InterpolationCurve::QuadOut, kGlideSeconds);
    moveCamera(cameraX, 0, 0, InterpolationCurve::QuadOut, kGlideSeconds);
}

void Cutscene::throttle(float power, float rate)
{
    steer(mainPuppet->exhaustPower, InterpolationCurve::QuadOut, rate, power);
}

void Cutscene::dive(float x, float y, float angle)
{
    throttle(1.0f, 1.0f);
    mainPuppet->moveTo(x, y, 0, InterpolationCurve::QuadIn, kDashSeconds);
    steer(mainPuppet->angle, InterpolationCurve::QuadIn, kDiveRate, angle);
    steer(mainPuppet->scaleValue, InterpolationCurve::QuadIn, kDiveRate, 0.5f);
}

void Cutscene::flyOff(float x)
{
    throttle(1.0f, 1.0f);
    mainPuppet->moveTo(x, 0, 0, InterpolationCurve::QuadIn, kDashSeconds);
}
