/*
 * Slides a strip of unlockable panels beneath a title, arrows and counts that stay in place. The
 * strip is a menu of its own, and its camera follows the scroll value, which a drag, a fling or an
 * arrow step changes. Both scrollBy and step keep centreIndex in line with that value. A tick ends
 * by comparing the profile's switches with a copy made at its start, which is how the exclusive
 * groups are enforced.
 */
#include "frontend/ContextCareerUnlockables.h"

#include <algorithm>
#include <cmath>

#include "appdata/Global.h"
#include "appdata/UnlockableTable.h"
#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "frontend/MenuButton.h"
#include "frontend/UnlockableItem.h"
#include "media/Camera.h"
#include "media/FontQuad.h"
#include "media/Language.h"
#include "media/Skin.h"
#include "media/TouchRecord.h"
#include "media/VyrInput.h"
#include "widgets/ReadingDirection.h"
#include "widgets/TextLabel.h"

float ContextCareerUnlockables::flingSpeed = 0;

namespace {

constexpr float kArrowWidth = 50;
constexpr float kArrowX = 128;
// The unlocked count keeps this far from the arrows' frames on either side.
constexpr float kCountGap = 4;
constexpr float kItemY = 20;
constexpr float kKeyIconX = -20;
// Right to left, entry i lies at 7500 - 250 * i, so entry 0 is at 7500 and entry 30 at 0.
constexpr float kRightToLeftSpan = 7500;
// The limits are kPitch times kFirstCentre and kLastCentre (250 * 1 and 250 * 29); a change to one
// of these must be carried over to the others.
constexpr float kScrollMin = 250;
constexpr float kScrollMax = 7250;
// This lies 500 beyond kScrollMax, just as the left-to-right start of -250 lies 500 before
// kScrollMin: either way the strip slides in by two panels when the screen opens.
constexpr int32_t kRightToLeftStart = 7750;

ProfileData& stripProfile() { return global->profileManager.getCurrentProfile(); }

}  // namespace

ContextCareerUnlockables::ContextCareerUnlockables()
{
    // A separate menu gives the strip its own camera, so scrolling leaves the title, the arrows
    // and the counts where they are.
    strip = new ContextMenu();
    strip->focusOwner = this;
    addChild(strip);
    makeMenuScreen(languageText(TXT_CAREERUNLOCKABLES));
    const auto bottom = static_cast<float>(-cornerY);
    addCornerItem(new MenuButton(cornerItemX(false), bottom, 0, languageText(TXT_BACK), u""));
    leftArrow = new MenuItemButton(-kArrowX * readingDirectionF, bottom, 0, std::u16string(1, u'\u0003'), u"");
    rightArrow = new MenuItemButton(kArrowX * readingDirectionF, bottom, 0, std::u16string(1, u'\u0004'), u"");
    for (MenuItemButton* arrow : {leftArrow, rightArrow}) {
        arrow->setWidth(kArrowWidth);
        addItem(arrow);
    }
    const bool rtl = readingDirection < 0;
    for (int32_t i = 0; i < unlockables::kCount; ++i) {
        const UnlockableEntry& entry = unlockables::kTable[static_cast<size_t>(i)];
        const float x = rtl ? kRightToLeftSpan - kPitch * static_cast<float>(i) : kPitch * static_cast<float>(i);
        strip->addItem(new UnlockableItem(x, kItemY, 0, i, entry.cost, languageText(entry.caption), languageText(entry.caption + 1)));
    }
    auto* keyIcon = new Renderable();
    keyIcon->setSkin(FIND_RESOURCE(Skin, u"keyIcon:0"));
    keyIcon->setPosition(V3(kKeyIconX, static_cast<float>(itemSpacing - cornerY), 0));
    addChild(keyIcon);
    scroll.setValue(rtl ? static_cast<float>(kRightToLeftStart) : -kScrollMin);
    scroll.setTarget(rtl ? kScrollMax : kScrollMin, 0);
    // The index counts places from the left, not entries: right to left, place 29 at 7250 holds
    // entry 1.
    centreIndex = rtl ? kLastCentre : kFirstCentre;
}

// Reads the first contact only. The drag is negated because it moves the camera: a pointer going
// 10 to the right gives -10, the view shifts left and the panels follow the pointer.
float ContextCareerUnlockables::readDrag()
{
    const TouchRecord* contact = vyr->pInput->getTouch(0);
    if (!contact) {
        return 0;
    }
    // A press stops the fling even when something else has handled the contact; dragging and
    // starting a new fling need an unhandled one.
    if (contact->bPressed) {
        flingSpeed = 0;
    }
    float drag = 0;
    const bool free = contact->handled == nullptr;
    if (contact->bDown && free && contact->logicalDelta.x != 0) {
        drag = -contact->logicalDelta.x;
    }
    if (contact->bReleased && free) {
        flingSpeed = contact->velocity.x;
    }
    return drag;
}

// Moves the strip at once, without easing. Start and target are set along with the value,
// otherwise an unfinished glide would pull the strip back to its old target.
void ContextCareerUnlockables::scrollBy(float change)
{
    const float moved = std::trunc(change + scroll.value);
    const float now = std::clamp(moved, kScrollMin, kScrollMax);
    scroll.setValue(now);
    scroll.start = now;
    scroll.target = now;
    // Rounds to the nearest place: at 620 it is 745 / 250, so 2; at 630 it is 755 / 250, so 3.
    centreIndex = std::clamp(static_cast<int32_t>(std::floor((now + kPitch / 2) / kPitch)), kFirstCentre, kLastCentre);
}

// Glides to a whole multiple of the pitch, so a strip left between two panels is aligned again:
// from 620 (place 2) a step of 1 leads to 750.
void ContextCareerUnlockables::step(int32_t by)
{
    centreIndex = std::clamp(centreIndex + by, kFirstCentre, kLastCentre);
    scroll.setTarget(kPitch * static_cast<float>(centreIndex), 0);
}

void ContextCareerUnlockables::tickContents(double t, double step_)
{
    // This has to be a copy taken before the base tick: the comparison at the end needs the
    // switches as they were before a panel could change them.
    const std::array<int32_t, unlockables::kCount> before = stripProfile().unlockableSwitch;
    // The fling speed keeps the pointer's direction, so it is subtracted, while readDrag has
    // already turned the drag round.
    const float change = readDrag() - flingSpeed * static_cast<float>(step_);
    if (change != 0) {
        scrollBy(change);
    }
    scroll.tick(t, step_);
    strip->camera->position.x = scroll.value;
    strip->camera->position.y = 0;
    strip->camera->target.x = scroll.value;
    strip->camera->target.y = 0;
    ContextMenu::tickContents(t, step_);
    leftArrow->disabled = centreIndex < 2;
    rightArrow->disabled = centreIndex > kLastCentre - 1;
    if (takeClick(leftArrow)) {
        step(-1);
    }
    if (takeClick(rightArrow)) {
        step(1);
    }
    keepGroupsExclusive(before, stripProfile().unlockableSwitch);
}

void ContextCareerUnlockables::keepGroupsExclusive(const std::array<int32_t, unlockables::kCount>& before,
                                                   std::array<int32_t, unlockables::kCount>& now)
{
    // Looks for the first entry that went from off to on and clears the rest of its group. With
    // entry 0 on before and entry 2 newly on, 0, 1 and 3 are cleared. Without a newly switched
    // entry nothing changes, so a group may also be wholly off.
    const auto exclusive = [&](size_t first, size_t count) {
        for (size_t i = first; i < first + count; ++i) {
            if (now[i] != 0 && before[i] == 0) {
                for (size_t j = first; j < first + count; ++j) {
                    if (j != i) {
                        now[j] = 0;
                    }
                }
                return;
            }
        }
    };
    // The ranges are positions in the unlockable table, entries 28 to 30 and 0 to 3; reordering
    // the table means changing them here too.
    exclusive(28, 3);
    exclusive(0, 4);
}

void ContextCareerUnlockables::renderContents()
{
    ContextMenu::renderContents();
    const ProfileData& profile = stripProfile();
    const auto bottom = static_cast<float>(-cornerY);
    global->fontLarge->drawText(V3(0, static_cast<float>(itemSpacing) + bottom, 0), 0xFFFFFFFF, 0x12,
                                formatGroupedNumber(profile.keyBalance));
    // Counts purchases, whether or not the entry is switched on.
    const auto owned =
        static_cast<int32_t>(std::count_if(profile.unlockablePurchased.begin(), profile.unlockablePurchased.end(),
                                           [](uint8_t o) { return o != 0; }));
    TextLabel count(0, bottom, 0, formatString(vyr->pLanguage->getText(TXT_UNLOCKED), owned, unlockables::kCount),
                    global->fontMedium, 0xFF80FF80);
    count.shadowed = false;
    count.alignment = 0x14;
    // A count wider than the room between the arrows is drawn smaller, whole between them.
    count.fitWidth(static_cast<int32_t>(2 * (kArrowX - kArrowWidth / 2 - kCountGap)), true);
    // The label is a local that never joins the child tree, so its transform is updated and it is
    // drawn by hand.
    count.onXformChanged();
    count.render();
}
