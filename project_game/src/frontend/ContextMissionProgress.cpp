/*
 * Builds the whole screen in the constructor, which reads the game controller once and hands the
 * current and previous tallies to one helper per category. Positions are measured from the
 * screen's centre, so a height above the bottom edge becomes a y by subtracting hh, half the
 * screen's height. addPanels() makes the frames and the other helpers fill them from the same
 * height constants, so a changed constant moves a panel together with its contents. In the rows,
 * kNew marks a gain, kFound something held before and kMissing something not yet obtained.
 */
#include "frontend/ContextMissionProgress.h"

#include <cmath>
#include <numbers>

#include "appdata/GameIds.h"
#include "appdata/Global.h"
#include "base/MissionTally.h"
#include "core/ErrorManager.h"
#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "language/TextIds.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "media/Skin.h"
#include "media/Texture.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"
#include "session/GameController.h"
#include "session/OverlayStack.h"
#include "widgets/Panel.h"
#include "widgets/ProgressBar.h"
#include "widgets/Starfield.h"
#include "widgets/TextLabel.h"

namespace {

// The story overlays, a tier below, end a solo story with this screen.
Context* makeForStories() { return new ContextMissionProgress; }
// Set during static initialization: the comma expression stores the maker in the overlay stack's
// hook, and its true only gives the constant a value.
[[maybe_unused]] const bool kMadeByStories = (OverlayStack::makeMissionProgress = makeForStories, true);

constexpr float kProgressRowStep = -18;
constexpr float kSmallPanelWidth = 270;
constexpr float kSmallPanelHeight = 96;
constexpr float kListPanelWidth = 244;
// The side panels' centres lie this far in from the screen's sides.
constexpr float kListPanelInset = 132;
constexpr float kListPanelHeight = 258;
// Both row tops lie 12 below their panel's upper edge: 96 / 2 - 12 = 36 here, and 258 / 2 - 12 =
// 117 for the lists.
constexpr float kSmallRowsTop = 36;
constexpr float kListRowsTop = 117;
constexpr float kMedalScale = 0.25f;
constexpr int32_t kProgressTopLeft = 3;
constexpr int32_t kProgressTopRight = 9;
constexpr int32_t kProgressCentred = 0x14;
constexpr int32_t kProgressAfterPoint = 0x12;
constexpr char16_t kProgressTick = 0x01;
constexpr char16_t kProgressCountMark = 0x0C;
constexpr char16_t kProgressKeyGlyph = 0x0F;
constexpr char16_t kProgressMissingKey = 0x0E;
// The heights of the panels' centres above the bottom of the screen (the artifacts' panel adds half an item
// spacing).
constexpr float kArtifactsHeight = 284;
constexpr float kSatellitesHeight = 198;
constexpr float kListsHeight = 279;
constexpr float kMedalsHeight = 105;
constexpr float kUnlockablesHeight = 35;
// Bonus kinds the overview leaves out.
constexpr int32_t kHiddenBonuses[] = {11, 13};

int32_t countOf(const MissionTally& tally, int32_t index) { return tally.counters.at(size_t(index)); }

// The count mark followed by the number.
std::u16string countText(int32_t count) { return std::u16string(1, kProgressCountMark) + formatString(u"%d", count); }

}  // namespace

ContextMissionProgress::ContextMissionProgress(bool missionComplete)
{
    GameController* controller = GC;
    VYR_CHECK(controller != nullptr);
    // The starting weapon is entered in the record as obtained.
    controller->tallyCurrent.markStartingWeapon();
    const MissionTally& current = controller->tallyCurrent;
    const float hw = static_cast<float>(vyr->pVyrGraphics->virtualWidth / 2);
    const float hh = static_cast<float>(vyr->pVyrGraphics->virtualHeight / 2);
    // Ten units stay free at each side: with hw at 400, w2 is 780.
    const float w2 = 2 * (hw - 10);
    addHeading(missionComplete, controller->waveProgress);
    addPanels(hw, hh, w2);
    // This y repeats the sum in addPanels(), half an item spacing included; change both together
    // or the rows leave their frame.
    addArtifacts(kArtifactsHeight + static_cast<float>(itemSpacing) / 2 - hh, controller->planet);
    addCountedRows(current, controller->tallyPrevious, hw, hh);
    addMedals(current, controller->tallyPrevious, kMedalsHeight - hh, w2, controller->difficulty);
    addUnlockables(kUnlockablesHeight - hh, w2);
    addInvitation(hh);
}

// The progress is a fraction: 0.25 fills a quarter of the bar, whose range is 0 to 1, and is
// passed on as 25 for the text.
void ContextMissionProgress::addHeading(bool missionComplete, float progress)
{
    const auto top = static_cast<float>(cornerY);
    const auto barY = top - static_cast<float>(itemSpacing);
    addChild(new Starfield(false));
    auto* title = new TextLabel(0, top, 0, languageText(missionComplete ? TXT_MISSIONCOMPLETE : TXT_MISSIONPROGRESS),
                                global->fontLarge, 0xFFFFFFFF);
    addChild(title);
    auto* bar = new ProgressBar(FIND_RESOURCE(Texture, u"percentageBar"), 0, 1, false);
    bar->setPosition(V3(0, barY, 0));
    bar->setValue(progress);
    addChild(bar);
    addLabel(0, barY, formatPercentage(double(progress) * 100), 0xFFFFFFFF, kProgressCentred);
}

// Each title stands 8 units inside its panel's left edge: a panel 270 wide gives -135 + 8 = -127,
// one 244 wide gives 114 left of its centre, and the wide ones give 8 - w2 / 2.
void ContextMissionProgress::addPanels(float hw, float hh, float w2)
{
    const float artifactsY = kArtifactsHeight + static_cast<float>(itemSpacing) / 2 - hh;
    const float satellitesY = kSatellitesHeight - hh;
    const float listsY = kListsHeight - hh;
    const float medalsY = kMedalsHeight - hh;
    const float unlockablesY = kUnlockablesHeight - hh;
    addPanel(0, artifactsY, kSmallPanelWidth, kSmallPanelHeight, TXT_MISSIONPROGRESSARTIFACTS, V3(-127, artifactsY, 0),
             72, true);
    addPanel(0, satellitesY, kSmallPanelWidth, kSmallPanelHeight, TXT_MISSIONPROGRESSSATELLITES,
             V3(-127, satellitesY, 0), 72, true);
    addPanel(kListPanelInset - hw, listsY, kListPanelWidth, kListPanelHeight, TXT_MISSIONPROGRESSWEAPONS,
             V3(kListPanelInset - hw - 114, listsY, 0), 0, true);
    addPanel(hw - kListPanelInset, listsY, kListPanelWidth, kListPanelHeight, TXT_MISSIONPROGRESSBONUSES,
             V3(hw - kListPanelInset - 114, listsY, 0), 0, true);
    addPanel(0, medalsY, w2, 70, TXT_MISSIONPROGRESSMEDALS, V3(8 - w2 / 2, medalsY, 0), 46, true);
    // Only this title lies across, so its 84 units reach from 8 to 92 inside the panel; the keys
    // begin at 100.
    addPanel(0, unlockablesY, w2, 50, TXT_MISSIONPROGRESSUNLOCKABLES, V3(8 - w2 / 2, unlockablesY, 0), 84, false);
}

void ContextMissionProgress::addInvitation(float hh)
{
    const bool touch = vyr->pInput->inputMode == VyrInput::MODE_TOUCH;
    auto* invitation = new TextLabel(0, -hh, 0, languageText(touch ? TXT_TAPTOCONTINUE : TXT_CLICKTOCONTINUE),
                                     global->fontSmall, kFound);
    // Centred, with its bottom on the point; it shows after three seconds.
    invitation->alignment |= 0x24;
    invitation->delay = 3.0;
    invitation->fadeIn = 1.0;
    addChild(invitation);
}

TextLabel* ContextMissionProgress::addLabel(float x, float y, const std::u16string& text, UColor colour,
                                            int32_t alignment)
{
    auto* label = new TextLabel(x, y, 0, text, global->fontSmall, colour);
    label->shadowed = false;
    label->alignment = alignment;
    addChild(label);
    return label;
}

void ContextMissionProgress::addPanel(float x, float y, float width, float height, int32_t titleId, const V3& titleAt,
                                      int32_t squeeze, bool rotated)
{
    addChild(new Panel(x, y, 0, width, height, false, u""));
    TextLabel* title =
        addLabel(titleAt.x, titleAt.y, languageText(titleId), kMissing, rotated ? 5 : kProgressAfterPoint);
    if (rotated) {
        title->rotation.z = std::numbers::pi_v<float> / 2;
    }
    // After the quarter turn the title's width runs along the panel's height, so 72 fits the 96 of
    // the small panels. A squeeze of 0 keeps the natural width, as in the lists.
    if (squeeze != 0) {
        title->fitWidth(squeeze, false);
    }
    // Called last, since rotation and width were changed after the label was made.
    title->onXformChanged();
}

// An artifact is won once its planet lies below the current one, and new if that planet was the
// one just before. With planet 6, the artifact of planet 3 is kFound, that of 5 is kNew with a
// tick, and those of 7 and 10 are question marks in kMissing.
void ContextMissionProgress::addArtifacts(float panelY, int32_t planet)
{
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t p = kArtifactPlanets[i];
        const float y = panelY + kSmallRowsTop + kProgressRowStep * static_cast<float>(i);
        const UColor colour = p < planet - 1 ? kFound : p == planet - 1 ? kNew : kMissing;
        addLabel(-73, y, languageText(p < planet ? TXT_ARTIFACT0 + i : TXT_MISSIONPROGRESSQUESTIONMARKS), colour,
                 kProgressTopLeft);
        if (p == planet - 1) {
            addLabel(-81, y, std::u16string(1, kProgressTick), colour, kProgressTopRight);
        }
    }
}

// A count of 0 shows the unknown text, 1 the bare name, and a higher one adds the number. With
// count 3 and before 1, the name is followed by 3, the colour is kNew and the marker reads +2. A
// count that has not grown gets no marker.
void ContextMissionProgress::addCountedRow(float textX, float markerX, float y, const std::u16string& name,
                                           const std::u16string& unknown, int32_t count, int32_t before)
{
    std::u16string text = count == 0 ? unknown : name;
    if (count > 1) {
        text += u" " + countText(count);
    }
    const UColor colour = count > before ? kNew : count > 0 ? kFound : kMissing;
    addLabel(textX, y, text, colour, kProgressTopLeft);
    if (count > before) {
        addLabel(markerX, y, formatString(u"+%d", count - before), colour, kProgressTopRight);
    }
}

// The text ids and the counters are both reached by adding k to a first index, so within a
// category names and counts must keep the same order.
void ContextMissionProgress::addCountedRows(const MissionTally& now, const MissionTally& before, float hw, float hh)
{
    const std::u16string unknown = languageText(TXT_MISSIONPROGRESSQUESTIONMARKS);
    const float satellitesTop = kSatellitesHeight - hh + kSmallRowsTop;
    for (int32_t k = 0; k < MissionTally::kSatellites; ++k) {
        const int32_t at = MissionTally::kFirstSatellite + k;
        addCountedRow(-73, -81, satellitesTop + kProgressRowStep * static_cast<float>(k),
                      languageText(TXT_SATELLITENAME0 + k), unknown, countOf(now, at), countOf(before, at));
    }
    const float listsTop = kListsHeight - hh + kListRowsTop;
    const float weaponsX = kListPanelInset - hw;
    for (int32_t k = 0; k < weapons::kCount; ++k) {
        const int32_t at = MissionTally::kFirstWeapon + k;
        addCountedRow(weaponsX - 60, weaponsX - 68, listsTop + kProgressRowStep * static_cast<float>(k),
                      languageText(TXT_WEAPONNAME0 + k), u"???", countOf(now, at), countOf(before, at));
    }
    const float bonusesX = hw - kListPanelInset;
    // Counts the rows drawn, not the kinds, so a hidden kind leaves no gap: kind 11 is skipped and
    // kind 12 takes row 11.
    int32_t row = 0;
    for (int32_t k = 0; k < MissionTally::kBonuses; ++k) {
        if (k == kHiddenBonuses[0] || k == kHiddenBonuses[1]) {
            continue;
        }
        const int32_t at = MissionTally::kFirstBonus + k;
        addCountedRow(bonusesX - 60, bonusesX - 68, listsTop + kProgressRowStep * static_cast<float>(row++),
                      languageText(TXT_BONUSNAME0 + k), unknown, countOf(now, at), countOf(before, at));
    }
}

// Places the medals a twelfth of the span apart. With w2 at 780 the span is 680, so medal 0 sits
// at -340, medal 6 at 0 and medal 12 at 340.
void ContextMissionProgress::addMedals(const MissionTally& now, const MissionTally& before, float y, float w2,
                                       int32_t difficulty)
{
    const std::vector<Skin*>& frames = FIND_RESOURCE(Texture, u"medals")->skins;
    const float span = w2 - 100;
    for (int32_t k = 0; k < MissionTally::kMedals; ++k) {
        const float x = -span / 2 + static_cast<float>(k) * span / 12;
        auto* medal = new Renderable();
        Skin* frame = frames.at(size_t(medals::frameOf(k, difficulty)));
        medal->setSkin(frame);
        medal->position = V3(x, y, 0);
        medal->scale = V3(kMedalScale, kMedalScale, 1);
        const int32_t n = countOf(now, k);
        const int32_t m = countOf(before, k);
        if (n == 0) {
            // A medal not yet won keeps its place as a half-transparent black shape.
            medal->color = 0x80000000;
        }
        medal->onXformChanged();
        addChild(medal);
        if (n > 1) {
            // Half the scaled width leads from the medal's centre to its right edge: 16 for a
            // frame 128 wide.
            addLabel(x + frame->width * kMedalScale / 2, y, countText(n), kMissing, kProgressAfterPoint);
        }
        if (n > m) {
            addLabel(x, y - 25, formatString(u"+%d", n - m), kNew, kProgressCentred);
        }
    }
}

// The first 100 units of the panel are left to the title. With w2 at 780 the keys start at -290
// and follow each other by 656 / 30, about 21.9, so a 31st key would stand at 366. The tick below
// a key depends on the switch alone, not on whether the key is owned.
void ContextMissionProgress::addUnlockables(float y, float w2)
{
    const ProfileData& profile = global->profileManager.getCurrentProfile();
    const float first = 100 - w2 / 2;
    const float last = w2 / 2 - 24;
    for (size_t i = 0; i < size_t(unlockables::kCount); ++i) {
        const float x = first + static_cast<float>(i) * (last - first) / 30;
        const bool owned = profile.unlockablePurchased[i] != 0;
        auto* key = new TextLabel(x, y, 0, std::u16string(1, owned ? kProgressKeyGlyph : kProgressMissingKey),
                                  global->fontMedium, owned ? kFound : kMissing);
        key->shadowed = false;
        key->alignment = kProgressCentred;
        addChild(key);
        if (profile.unlockableSwitch[i] != 0) {
            addLabel(x, y - 15, std::u16string(1, kProgressTick), kNew, kProgressCentred);
        }
    }
}
