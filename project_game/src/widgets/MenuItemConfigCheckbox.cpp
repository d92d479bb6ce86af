/*
 * Links a checkbox to a configuration option through a private copy, which each click writes back.
 */
#include "widgets/MenuItemConfigCheckbox.h"

#include "appdata/Global.h"

// The base only binds a reference to value, which is initialised after it and must not be read
// earlier.
MenuItemConfigCheckbox::MenuItemConfigCheckbox(float x, float y, float z, GameConfiguration::Option option_,
                                               const std::u16string& caption_, const std::u16string& hint_)
    : MenuItemCheckbox(x, y, z, value, caption_, hint_), option(option_),
      value(global->gameConfiguration.get(option_) != 0)
{
}

void MenuItemConfigCheckbox::onClick()
{
    global->gameConfiguration.set(option, value ? 1 : 0);
    if (appliesAtOnce) {
        global->applyConfiguration(-1, -1);
    } else {
        MenuItem::onClick();
    }
}
