/*
 * Fills the settings screen with the dead-zone slider and two doors that lead to the same joystick
 * screen, built for a different player.
 */
#include "frontend/ContextControlDevices.h"

#include "core/TextUtils.h"
#include "frontend/ContextJoystick.h"
#include "frontend/MenuItemSlider.h"
#include "frontend/OptionItem.h"
#include "language/TextIds.h"

std::u16string ContextControlDevices::title()
{
    return formatString(u"%s / %s", text(TXT_DEVICE_JOYSTICK), text(TXT_DEVICE_GAMEPAD));
}

ContextControlDevices::ContextControlDevices() : SettingsScreen(title())
{
    constexpr int32_t kDeadZoneSteps = 24;
    addItem(new OptionItem<MenuItemSlider>(GameConfiguration::Option::JoystickDeadZone, 0, row(2), 0, 0, kDeadZoneSteps,
                                           text(TXT_JOYSTICKDEADZONE), u""));
    // ContextJoystick counts players from 0, the captions from 1.
    addDoor(0, row(0), text(TXT_CONTROLS1DOTS), [] { return new ContextJoystick(0); });
    addDoor(0, row(-1), text(TXT_CONTROLS2DOTS), [] { return new ContextJoystick(1); });
    addCloseButton(TXT_BACK);
}
