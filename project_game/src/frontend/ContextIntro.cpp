/*
 * Plays a fixed timetable against the screen's own time: each tick compares it with a few marks,
 * and a mark that the step has just crossed adds the children that belong to it. The labels and
 * the logo get their lifetimes and fades when they are made, and nothing here takes them away
 * again. The end comes in two stages, the fade to black at kFadeOutAt and `finished` once
 * kEndAfter has passed.
 */
#include "frontend/ContextIntro.h"

#include "appdata/Global.h"
#include "scene/ContextManager.h"
#include "media/Language.h"
#include "scene/ScreenFade.h"
#include "core/Vyr.h"
#include "frontend/CreditsScroller.h"
#include "frontend/Logo.h"
#include "widgets/TextLabel.h"
#include "language/TextIds.h"
#include "media/VyrGraphics.h"

namespace {

constexpr double kPresentsAt = 2;
constexpr double kLogoAt = 6;
constexpr double kNarrationAt = 15;
constexpr int32_t kAlignCentredBothWays = 5 | 0x10;
constexpr int32_t kAlignBottomCentre = 0x24;
// The narration's lines after its heading; 0 is a blank line.
constexpr int32_t kNarration[] = {0,           TXT_INTRO21, 0,           TXT_INTRO31, TXT_INTRO32, TXT_INTRO33,
                                  TXT_INTRO34, 0,           TXT_INTRO41, TXT_INTRO42, TXT_INTRO43, TXT_INTRO44,
                                  TXT_INTRO45, 0,           TXT_INTRO51, TXT_INTRO52, TXT_INTRO53, TXT_INTRO54,
                                  TXT_INTRO55, 0,           TXT_INTRO61};

// The id 0 never reaches the language lookup, which is how the zeros in kNarration become blank
// lines.
std::u16string introText(int32_t id) { return id == 0 ? u"" : languageText(id); }

// The event at `at` fires in the one tick whose step crosses it.
bool crosses(double t, double dt, double at) { return t >= at && t - dt < at; }

TextLabel* makeLabel(float y, int32_t textId, FontQuad* font, UColor colour, int32_t alignment, double lifetime,
                     double fadeIn, double fadeOut)
{
    auto* label = new TextLabel(0, y, 0, introText(textId), font, colour);
    label->alignment = alignment;
    label->lifetime = lifetime;
    label->fadeIn = fadeIn;
    label->fadeOut = fadeOut;
    label->shadowed = false;
    return label;
}

}  // namespace

ContextIntro::ContextIntro(VyrBase* starBackground)
{
    deleteWhenFinished = true;
    skippable = true;
    showPointer = false;
    background = starBackground;
}

void ContextIntro::onActivate(bool)
{
    ScreenFade& fade = *global->contextManager->screenFade;
    fade.fadeLevel = 1;
    fade.fadeTarget = 1;
}

void ContextIntro::tickContents(double t, double step)
{
    // With a step of 0.02 the tick at 2.01 fires, since 1.99 lies before the mark, and the one at
    // 2.03 does not. A single long step may cross several marks, which then fire in the order
    // written here.
    if (crosses(t, step, kPresentsAt)) {
        showPresents();
    }
    if (crosses(t, step, kLogoAt)) {
        showLogo();
    }
    if (crosses(t, step, kNarrationAt)) {
        showNarration();
    }
    if (crosses(t, step, kFadeOutAt)) {
        global->contextManager->screenFade->fadeTarget = 1;
    }
    // A plain comparison is enough here, as setting `finished` again in a later tick changes
    // nothing.
    if (t > kEndAfter) {
        finished = true;
    }
    Context::tickContents(t, step);
}

void ContextIntro::showPresents()
{
    addChild(makeLabel(0, TXT_QUORVANEPRESENTS, global->fontMedium, 0xFFFFFFFF, kAlignCentredBothWays, 3.0, 0.5,
                       0.5));
}

void ContextIntro::showLogo()
{
    auto* logo = new Logo();
    logo->fadeIn = 1.0;
    logo->fadeOut = 1.0;
    // Ten seconds counted from kLogoAt run to 16, one second past the start of the narration.
    logo->lifetime = 10.0;
    addChild(logo);
    // Heights are measured from the centre upwards, so a virtual height of 600 puts the line at 10
    // - 300 = -290, ten units above the bottom edge.
    const int32_t halfHeight = vyr->pVyrGraphics->virtualHeight / 2;
    addChild(makeLabel(static_cast<float>(10 - halfHeight), TXT_COPYRIGHT, global->fontSmall, 0xC0FFFFFF,
                       kAlignBottomCentre, 4.0, 1.0, 0.5));
}

void ContextIntro::showNarration()
{
    auto* scroller = new CreditsScroller();
    scroller->addHeading(introText(TXT_INTRO11));
    for (int32_t id : kNarration) {
        scroller->addLine(introText(id), u"");
    }
    addChild(scroller);
}
