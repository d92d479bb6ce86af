/*
 * Lists four doors, one row apart, each given a function that makes its screen instead of a
 * finished screen.
 */
#include "frontend/ContextControls.h"

#include "core/TextUtils.h"
#include "frontend/ContextControlDevices.h"
#include "frontend/ContextControlMethod.h"
#include "frontend/ContextKeyboard.h"
#include "frontend/ContextMouseButtons.h"
#include "language/TextIds.h"

ContextControls::ContextControls() : SettingsScreen(text(TXT_CONTROLS))
{
    addDoor(0, row(2), text(TXT_DEVICE_TOUCHSCREEN), [] { return new ContextControlMethod(); });
    addDoor(0, row(1), text(TXT_DEVICE_KEYBOARD), [] { return new ContextKeyboard(); });
    addDoor(0, row(0), text(TXT_DEVICE_MOUSE), [] { return new ContextMouseButtons(); });
    // The caption comes from the target screen's own title(), so the door and the heading cannot
    // drift apart.
    addDoor(0, row(-1), ContextControlDevices::title(), [] { return new ContextControlDevices(); });
    addCloseButton(TXT_BACK);
}
