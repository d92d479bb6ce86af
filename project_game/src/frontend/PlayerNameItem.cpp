/*
 * Greets the current profile by name and opens the players screen when the greeting is pressed.
 * The name is read from the profile manager at each tick, so another profile or a new name shows
 * without any notice to this item. The hint depends on the input mode instead and is set by the
 * constructor and at a mode change.
 */
#include "frontend/PlayerNameItem.h"

#include "appdata/Global.h"
#include "scene/Context.h"
#include "scene/ContextManager.h"
#include "media/Language.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "frontend/ContextEnterName.h"
#include "frontend/ContextPlayers.h"
#include "widgets/TextLabel.h"
#include "language/TextIds.h"
#include "media/FontQuad.h"
#include "media/VyrInput.h"

namespace {

constexpr int32_t kSystemFontFlag = 0x200;
constexpr float kHoverHalfWidth = 100;
constexpr float kHoverHeight = 36;
constexpr UColor kHoverColour = 0xFFFFFFFF;
constexpr UColor kNormalColour = 0xFF80FF80;
constexpr UColor kHintColour = 0xFF408040;

std::u16string currentName()
{
    const ProfileManager& profiles = global->profileManager;
    return profiles.getProfileName(profiles.getCurrentIndex());
}

}  // namespace

PlayerNameItem::PlayerNameItem()
    : nameLabel(new TextLabel(0, 35, 0, u"", global->fontMedium, kNormalColour)),
      hintLabel(new TextLabel(0, 5, 0, u"", global->fontSmall, kHintColour))
{
    nameLabel->shadowed = false;
    nameLabel->alignment |= kSystemFontFlag;
    hintLabel->shadowed = false;
    addChild(nameLabel);
    addChild(hintLabel);
    onInputModeChange();
}

void PlayerNameItem::onInputModeChange()
{
    // With no input object the hint falls back to the click wording.
    const bool touch = vyr->pInput && vyr->pInput->inputMode == VyrInput::MODE_TOUCH;
    hintLabel->text = vyr->pLanguage->getText(touch ? TXT_IOS_CLICKTOCHANGEPLAYERS : TXT_CLICKTOCHANGEPLAYERS);
}

bool PlayerNameItem::isHovered() const
{
    const V3& p = vyr->currentContext->mousePosition;
    const float top = nameLabel->position.y;
    // The box hangs from the top of the greeting: with the label at y 35 it takes y above -1 up to
    // 35, and x from -100 to just below 100.
    return -kHoverHalfWidth <= p.x && p.x < kHoverHalfWidth && top - kHoverHeight < p.y && p.y <= top;
}

void PlayerNameItem::tick(double time, double dt)
{
    const std::u16string name = currentName();
    nameLabel->text = formatString(vyr->pLanguage->getText(TXT_HELLO), name);
    Renderable::tick(time, dt);
    const bool hovered = isHovered();
    nameLabel->color = hovered ? kHoverColour : kNormalColour;
    if (hovered && vyr->pInput->isAnyPointerPressed()) {
        global->contextManager->push(new ContextPlayers());
    }
    // Tested at each tick and not just at the start, so a profile left without a name later is
    // asked too.
    if (name.empty()) {
        global->contextManager->push(new ContextEnterName(false));
    }
}

void PlayerNameItem::render() { VyrBase::render(); }

V3 PlayerNameItem::getNavigationPoint(int32_t index)
{
    if (index != 0) {
        return kNoPoint;
    }
    // The label's position is its top and y grows upwards, so half a font height less is the
    // middle of the line.
    const V3 point = nameLabel->position - V3(0, static_cast<float>(nameLabel->font->fontHeight) / 2, 0);
    return static_cast<Context*>(findContext())->worldToPointer(point);
}
