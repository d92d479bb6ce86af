/*
 * Lets one player pick a controller and bind its four buttons. The selector works on the member
 * `joystick`, a copy taken from the configuration at construction, and each tick writes that copy
 * back. A clash with the other player is settled only when the screen is removed.
 */
#include "frontend/ContextJoystick.h"

#include "appdata/Global.h"
#include "core/Vyr.h"
#include "frontend/MenuItemKeyBinding.h"
#include "frontend/MenuItemTextSelector.h"
#include "language/TextIds.h"
#include "media/VyrInput.h"

ContextJoystick::ContextJoystick(int player_)
    : SettingsScreen(text(player_ == 0 ? TXT_CONTROLS1 : TXT_CONTROLS2)),
      player(player_),
      joystick(global->gameConfiguration.getJoystickChoice(player_))
{
    using Control = GameConfiguration::JoystickControl;
    // The names are copied into a member because the selector is handed a pointer to the array,
    // not the strings themselves.
    for (size_t j = 0; j < names.size(); ++j) {
        names[j] = vyr->pInput->joystickNames[j];
    }
    const auto last = static_cast<int32_t>(names.size()) - 1;
    addItem(new MenuItemTextSelector(0, row(2), 0, joystick, 0, last, names.data(), text(TXT_DEVICE_JOYSTICK), u""));
    const struct {
        Control control;
        int32_t captionId;
    } rows[] = {{Control::Fire, TXT_CONTROLSFIRE},
                {Control::AltFire, TXT_CONTROLSALTFIRE},
                {Control::Missile, TXT_CONTROLSMISSILE},
                {Control::InGameMenu, TXT_CONTROLSINGAMEMENU}};
    float y = row(0);
    for (const auto& r : rows) {
        auto* item =
            new MenuItemKeyBinding(0, y, 0, MenuItemKeyBinding::joystickKey(player, r.control), text(r.captionId), u"");
        makeNarrow(item);
        addItem(item);
        y -= row(1);
    }
    addCloseButton(TXT_BACK);
}

void ContextJoystick::tickContents(double time, double dt)
{
    SettingsScreen::tickContents(time, dt);
    global->gameConfiguration.setJoystickChoice(player, joystick);
}

void ContextJoystick::onDeactivate(bool removed)
{
    SettingsScreen::onDeactivate(removed);
    GameConfiguration& config = global->gameConfiguration;
    const int other = 1 - player;
    // The test waits for removal, so stepping past the other player's controller while choosing
    // leaves that player alone. If both end on 3, the other moves to (3 + 1) % 4 = 0.
    if (removed && config.getJoystickChoice(other) == joystick) {
        config.setJoystickChoice(other, (joystick + 1) % static_cast<int32_t>(names.size()));
    }
}
