/*
 * Shows one unlockable and sells it for keys. Each tick derives the state from the current
 * profile, and a change of state rebuilds the children to match. Buying changes just the profile;
 * the next tick finds the entry owned and replaces the button with the ON/OFF selector, which
 * edits the profile's switch directly.
 */
#include "frontend/UnlockableItem.h"

#include "appdata/Global.h"
#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "effects/WrappedTextLabel.h"
#include "frontend/MenuItemTextSelector.h"
#include "language/TextIds.h"
#include "media/FontQuad.h"
#include "media/Quad.h"
#include "media/Sound.h"
#include "scene/Context.h"
#include "widgets/ContextMenu.h"
#include "widgets/MenuItemButton.h"
#include "widgets/NineSlicePanel.h"
#include "widgets/TextLabel.h"

namespace {

constexpr float kWidth = 240;
constexpr float kHeight = 280;
constexpr float kCaptionY = 120;
constexpr int32_t kCaptionWidth = 224;
constexpr float kHintY = 25;
constexpr float kHintWidth = 220;
constexpr int32_t kHintCentred = 0x14;
constexpr float kPriceY = -70;
constexpr float kActionY = -100;
constexpr float kActionWidth = 200;
constexpr float kNavigationX = 76;
constexpr UColor kGreen = 0xFF80FF80;
constexpr UColor kPriceWhite = 0xFFFFFFFF;
constexpr char16_t kKeyGlyph = 0x0F;

ProfileData& itemProfile() { return global->profileManager.getCurrentProfile(); }

}  // namespace

UnlockableItem::UnlockableItem(float x, float y, float z, int32_t index_, int32_t cost_, const std::u16string& caption_,
                               const std::u16string& hint_)
    : caption(caption_), hint(hint_), index(index_), cost(cost_),
      frame(std::make_unique<NineSlicePanel>(FIND_RESOURCE(Quad, u"gui-game-panel:1")))
{
    frame->setBorders(25, 50, 25, 25);
    frame->setSize(kWidth, kHeight);
    // The skin is a plain pointer into `frame`, which keeps the ownership, so the frame must not
    // be replaced without setting the skin again.
    setSkin(frame.get());
    setPosition(V3(x, y, z));
}

UnlockableItem::~UnlockableItem() = default;

int32_t UnlockableItem::stateForProfile() const
{
    const ProfileData& profile = itemProfile();
    // Ownership is tested before the balance, so a bought entry stays owned however few keys are
    // left. A balance equal to the cost is enough: 5 keys buy an entry that costs 5.
    if (profile.unlockablePurchased[static_cast<size_t>(index)] != 0) {
        return STATE_OWNED;
    }
    return profile.keyBalance < cost ? STATE_TOO_DEAR : STATE_AFFORDABLE;
}

void UnlockableItem::tick(double time, double dt)
{
    const int32_t wanted = stateForProfile();
    // Rebuilding at a change and not at every tick lets the action item live long enough to be
    // hovered and clicked.
    if (wanted != state) {
        enterState(wanted);
    }
    VyrBase::tick(time, dt);
    // Looked at after the base tick. The state test matters because in the owned state
    // `actionItem` is the selector, whose clicks must not buy anything.
    if (state == STATE_AFFORDABLE && actionItem && ContextMenu::takeClick(actionItem)) {
        buy();
    }
}

void UnlockableItem::buy()
{
    ProfileData& profile = itemProfile();
    // The state was derived from this profile earlier in the same tick, so the balance covers the
    // cost: 7 keys less a cost of 5 leave 2. The entry is also switched on.
    profile.keyBalance -= cost;
    profile.unlockablePurchased[static_cast<size_t>(index)] = 1;
    profile.unlockableSwitch[static_cast<size_t>(index)] = 1;
    FIND_RESOURCE(Sound, u"keyCollect")->play();
}

void UnlockableItem::onStateChange()
{
    // The old action item is one of these children, so its pointer is cleared along with them; in
    // the too-dear state it stays null.
    deleteChildren();
    actionItem = nullptr;
    // Children get absolute positions, so the panel's own position is added to each offset.
    auto* title = new TextLabel(position.x, position.y + kCaptionY, position.z, caption, global->fontMedium, kGreen);
    title->fitWidth(kCaptionWidth, true);
    addChild(title);
    addHintLines();
    const V3 action(position.x, position.y + kActionY, position.z);
    if (state != STATE_OWNED) {
        auto* price = new TextLabel(position.x, position.y + kPriceY, position.z,
                                    formatString(u"%s %d", std::u16string(1, kKeyGlyph), cost), global->fontMedium, kPriceWhite);
        price->alignment = 0x24;
        addChild(price);
    }
    if (state == STATE_AFFORDABLE) {
        actionItem = new MenuItemButton(action.x, action.y, action.z, languageText(TXT_UNLOCK), u"");
    } else if (state == STATE_OWNED) {
        // The selector works on the profile's own value, 0 or 1, and shows the text TXT_OFF +
        // value, so the ON text must follow TXT_OFF in the ids.
        actionItem = new MenuItemTextSelector(action.x, action.y, action.z,
                                              itemProfile().unlockableSwitch[static_cast<size_t>(index)], 0, 1, TXT_OFF,
                                              u"", u"");
    }
    if (actionItem) {
        actionItem->setWidth(kActionWidth);
        addChild(actionItem);
    }
}

void UnlockableItem::addHintLines()
{
    TextLabel label(position.x, position.y + kHintY, position.z, hint, global->fontSmall, kGreen);
    // The label is a pattern for the wrapped one, so its alignment and shadow are set before it is
    // handed over.
    label.alignment = kHintCentred;
    label.shadowed = false;
    addChild(new WrappedTextLabel(label, kHintWidth));
}

void UnlockableItem::render()
{
    // The frame goes first so that the texts and the action item lie on top of it.
    Renderable::render();
    if (bVisible) {
        VyrBase::render();
    }
}

V3 UnlockableItem::getNavigationPoint(int32_t point)
{
    if (point != 0 && point != 1) {
        return kNoPoint;
    }
    const auto* context = static_cast<Context*>(findContext());
    // The points lie 76 to each side of the centre, inside the 200 wide action item, which reaches
    // 100 to each side.
    const float dx = point == 0 ? -kNavigationX : kNavigationX;
    return context->worldToPointer(V3(position.x + dx, position.y + kActionY, position.z));
}
