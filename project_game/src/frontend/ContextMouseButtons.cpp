/*
 * Copies the three mouse assignments from the game configuration into buttons, gives each a
 * selector, and writes all three back on every tick, so a change needs no confirmation.
 */
#include "frontend/ContextMouseButtons.h"

#include "appdata/Global.h"
#include "frontend/MenuItemValueSelector.h"
#include "language/TextIds.h"

namespace {

using Action = GameConfiguration::MouseAction;

constexpr int32_t kCaptions[] = {TXT_CONTROLSFIRE, TXT_CONTROLSALTFIRE, TXT_CONTROLSMISSILE};

}  // namespace

ContextMouseButtons::ContextMouseButtons() : SettingsScreen(text(TXT_DEVICE_MOUSE))
{
    for (size_t a = 0; a < buttons.size(); ++a) {
        buttons[a] = global->gameConfiguration.getMouseButton(static_cast<Action>(a));
        // Each selector receives the whole array along with its own index, so the other two
        // assignments are within its reach.
        auto* item =
            new MenuItemValueSelector(0, row(1 - static_cast<float>(a)), 0, buttons, a, 2, TXT_ENUMCONTROLSMOUSEBUTTON0,
                                      text(kCaptions[a]), text(TXT_CONTROLSMOUSEBUTTONSHINT));
        makeNarrow(item);
        addItem(item);
    }
    addCloseButton(TXT_BACK);
}

void ContextMouseButtons::tickContents(double time, double dt)
{
    SettingsScreen::tickContents(time, dt);
    for (size_t a = 0; a < buttons.size(); ++a) {
        global->gameConfiguration.setMouseButton(static_cast<Action>(a), buttons[a]);
    }
}
