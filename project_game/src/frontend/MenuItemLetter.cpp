/*
 * The target holds just the last code clicked, so the screen must read it before the next click.
 */
#include "frontend/MenuItemLetter.h"

MenuItemLetter::MenuItemLetter(float x, float y, float z, uint16_t& target_, uint16_t code_,
                               const std::u16string& caption_, const std::u16string& hint_)
    : MenuItemButton(x, y, z, caption_, hint_), code(code_), target(target_)
{
}

void MenuItemLetter::onClick()
{
    MenuItemButton::onClick();
    target = code;
}
