/*
 * Builds a settings page from one selector bound to the detail option and a door to a further
 * screen.
 */
#include "frontend/ContextGraphics.h"

#include "frontend/ContextAdvancedGraphics.h"
#include "frontend/MenuItemTextSelector.h"
#include "frontend/OptionItem.h"
#include "language/TextIds.h"

ContextGraphics::ContextGraphics() : SettingsScreen(text(TXT_GRAPHICS))
{
    constexpr float kAdvancedInset = 128;
    addItem(new OptionItem<MenuItemTextSelector>(GameConfiguration::Option::Detail, 0, 0, 0, 0, 1, TXT_ENUMDETAIL0,
                                                 text(TXT_DETAIL), text(TXT_DETAILHINT)));
    // The lambda makes the advanced screen, so none of it exists until the lambda is called.
    addDoor(static_cast<float>(cornerX) - kAdvancedInset, static_cast<float>(-cornerY), text(TXT_ADVANCEDOPTIONS),
            [] { return new ContextAdvancedGraphics(); });
    addCloseButton(TXT_BACK);
}
