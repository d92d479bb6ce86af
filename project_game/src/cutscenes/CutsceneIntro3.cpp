#include "cutscenes/CutsceneIntro3.h"

#include "core/LerpFunctions.h"
#include "core/ResourceManager.h"
#include "language/TextIds.h"
#include "media/Renderable.h"
#include "media/Skin.h"
#include "media/SoundStream.h"

namespace {

using S = Cutscene::Speaker;
constexpr Cutscene::Line kIntro3Lines[] = {
    {2.1, S::Caption, TXT_CUTSCENEINTRO3X1, 4},
    {6.1, S::Caption, TXT_CUTSCENEINTRO3X2, 4},
    {10.1, S::Caption, TXT_CUTSCENEINTRO3X3, 6},
    {18.1, S::Caption, TXT_CUTSCENEINTRO3X4, 4},
};
constexpr Cutscene::Ending kIntro3Ending{22.1, 23.1, false};
// The pan and the zoom would end together here, after the scene has ended.
constexpr float kMotionSeconds = 25;
constexpr float kGrowth = 1.2f - 1.0f;

}  // namespace

CutsceneIntro3::CutsceneIntro3()
{
    music = FIND_RESOURCE(SoundStream, u"musicVillain");
    closeUp = addSprite(u"henterpriseCloseUp:0", V3());
}

void CutsceneIntro3::tickContents(double now, double dt)
{
    const float t = inverseLerpClamped(0, kMotionSeconds, static_cast<float>(timeInState));
    // Half the picture's overhang over the screen, so it slides from one edge to the other.
    const auto h = static_cast<float>(static_cast<int32_t>(closeUp->pSkin->width - static_cast<float>(screenW())) / 2);
    closeUp->position = V3(h + (-h - h) * t * t, 0, 0);
    closeUp->setScaleXY(1 + kGrowth * t * t);
    playLines(kIntro3Lines, now, dt);
    playEnding(kIntro3Ending, now, dt);
    Cutscene::tickContents(now, dt);
}
