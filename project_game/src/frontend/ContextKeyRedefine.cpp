/*
 * Turns a table of controls into binding items for one player; the items do the rest, so the
 * screen needs no tick of its own.
 */
#include "frontend/ContextKeyRedefine.h"

#include "frontend/MenuItemKeyBinding.h"
#include "language/TextIds.h"

ContextKeyRedefine::ContextKeyRedefine(int player) : SettingsScreen(text(player == 0 ? TXT_CONTROLS1 : TXT_CONTROLS2))
{
    using Control = GameConfiguration::Control;
    const struct {
        Control control;
        int32_t captionId;
    } rows[] = {{Control::Up, TXT_CONTROLSUP},          {Control::Down, TXT_CONTROLSDOWN},
                {Control::Left, TXT_CONTROLSLEFT},      {Control::Right, TXT_CONTROLSRIGHT},
                {Control::Fire, TXT_CONTROLSFIRE},      {Control::AltFire, TXT_CONTROLSALTFIRE},
                {Control::Missile, TXT_CONTROLSMISSILE}};
    // The first item stands at row(3) and each later one row(1) lower, so the order of the table
    // is the order on the screen.
    float y = row(3);
    for (const auto& r : rows) {
        auto* item =
            new MenuItemKeyBinding(0, y, 0, MenuItemKeyBinding::key(player, r.control), text(r.captionId), u"");
        makeNarrow(item);
        addItem(item);
        y -= row(1);
    }
    addCloseButton(TXT_BACK);
}
