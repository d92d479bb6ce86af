/*
 * Puts together three kinds of entry: items that change a setting, disabled items that only show a
 * fixed key, and doors to the screens of the two players. Everything is built in the constructor,
 * and the items carry the behaviour from then on.
 */
#include "frontend/ContextKeyboard.h"

#include "appdata/Global.h"
#include "base/SessionTexts.h"
#include "frontend/ContextKeyRedefine.h"
#include "frontend/MenuItemKeyBinding.h"
#include "frontend/MenuItemTextSelector.h"
#include "frontend/OptionItem.h"
#include "language/TextIds.h"
#include "widgets/TextLabel.h"

namespace {

constexpr int32_t kEscape = 1;
constexpr UColor kFixedKeyColour = 0xFF408040;
constexpr int32_t kKeyLabelCentred = 0x14;

}  // namespace

ContextKeyboard::ContextKeyboard() : SettingsScreen(text(TXT_DEVICE_KEYBOARD))
{
    auto* sensitivity =
        new OptionItem<MenuItemTextSelector>(GameConfiguration::Option::Sensitivity, 0, row(2), 0, 0, 4,
                                             TXT_ENUMSENSITIVITY0, text(TXT_SENSITIVITY), text(TXT_SENSITIVITYHINT));
    auto* chat = new MenuItemKeyBinding(0, row(1), 0, MenuItemKeyBinding::chatKey(), text(TXT_CONTROLSCHAT), u"");
    // The element type is spelled out because the two pointers have different types, from which a
    // plain braced list could not deduce one.
    for (MenuItem* item : std::initializer_list<MenuItem*>{sensitivity, chat}) {
        makeNarrow(item);
        addItem(item);
    }
    addFixedKey(row(0), TXT_CONTROLSINGAMEMENU, TXT_CONTROLSINGAMEMENUHINT, keyDisplayName(kEscape));
    addFixedKey(row(-1), TXT_CONTROLSEMERGENCY, TXT_CONTROLSEMERGENCYHINT, text(TXT_CONTROLSEMERGENCYCOMBO));
    // The lambda makes the screen when it is called, not while this one is being built.
    addDoor(0, row(-3), text(TXT_CONTROLS1DOTS), [] { return new ContextKeyRedefine(0); });
    addDoor(0, row(-4), text(TXT_CONTROLS2DOTS), [] { return new ContextKeyRedefine(1); });
    addCloseButton(TXT_BACK);
}

// The key is a separate label at the same height as the item. The explanation goes into
// disabledHint, since the item is disabled from the start, and its ordinary last text stays empty.
void ContextKeyboard::addFixedKey(float y, int32_t captionId, int32_t hintId, const std::u16string& key)
{
    auto* item = new MenuItem(0, y, 0, text(captionId), u"");
    makeNarrow(item);
    item->disabled = true;
    item->disabledHint = text(hintId);
    addItem(item);
    auto* label = new TextLabel(0, y, 0, key, global->fontMedium, kFixedKeyColour);
    label->alignment = kKeyLabelCentred;
    addChild(label);
}
