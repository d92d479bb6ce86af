/*
 * Runs a timed scene on the galaxy form: two captions from a table, then four bubbles pinned to
 * spots of the picture, the last one joined by a warning strip. Each tick checks the scene clock
 * against fixed moments, and pointerBubble turns corner-based spots into the centred coordinates
 * of the actor layer. The base class tick comes last.
 */
#include "cutscenes/CutsceneIntro1.h"

#include "base/GameSounds.h"
#include "core/ResourceManager.h"
#include "effects/SpeechBubble.h"
#include "effects/WarningStrip.h"
#include "language/TextIds.h"
#include "media/Language.h"
#include "media/Sound.h"
#include "media/SoundStream.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kIntro1Lines[] = {
    {4.5, S::Caption, TXT_CUTSCENEINTRO1X1, 3},
    {8.5, S::Caption, TXT_CUTSCENEINTRO1X2, 3},
};
constexpr Cutscene::Ending kIntro1Ending{23.5, 25.5, false};
// The spots the bubbles mark (from the lower left corner): each bubble sits 15 left of and 2 above its spot.
constexpr float kBubbleLeft = 15;
constexpr float kBubbleUp = 2;
constexpr float kHomeX = 153;
constexpr float kHomeY = 141;
constexpr float kStripLength = 40;
constexpr UColor kStripColour = 0xff0080ff;

}  // namespace

CutsceneIntro1::CutsceneIntro1() : Cutscene(GalaxyForm{}) { music = FIND_RESOURCE(SoundStream, u"musicTheme"); }

void CutsceneIntro1::pointerBubble(float x, float y, int32_t textId, double seconds)
{
    auto* bubble = new SpeechBubble(1, false);
    // Taking off half the screen moves the origin from corner to centre: spot 153, 141 puts the
    // bubble at 138 - halfW(), 143 - halfH().
    bubble->setPosition(V3(x - kBubbleLeft - halfW(), y + kBubbleUp - halfH(), 0));
    bubble->setText(0, languageText(textId), seconds);
    actorLayer->addChild(bubble);
    playSound(FIND_RESOURCE(Sound, u"pop"), 1.0f);
}

void CutsceneIntro1::tickContents(double now, double dt)
{
    playLines(kIntro1Lines, now, dt);
    if (crosses(now, dt, 9.5)) {
        pointerBubble(kHomeX, kHomeY, TXT_CUTSCENEINTRO1X3, 2.5);
    }
    if (crosses(now, dt, 12.5)) {
        pointerBubble(163, 161, TXT_CUTSCENEINTRO1X4, 2.5);
    }
    if (crosses(now, dt, 15.5)) {
        pointerBubble(143, 131, TXT_CUTSCENEINTRO1X5, 2.5);
    }
    if (crosses(now, dt, 20.5)) {
        // The strip gets the bare home spot, without the offset that pointerBubble applies.
        actorLayer->addChild(new WarningStrip(kHomeX - halfW(), kHomeY - halfH(), 0, kStripLength, kStripColour, u""));
        pointerBubble(kHomeX, kHomeY, TXT_CUTSCENEINTRO1X6, 3);
    }
    playEnding(kIntro1Ending, now, dt);
    Cutscene::tickContents(now, dt);
}
