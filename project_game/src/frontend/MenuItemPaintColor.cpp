/*
 * The shown tint and the written value are separate arguments and may differ.
 */
#include "frontend/MenuItemPaintColor.h"

MenuItemPaintColor::MenuItemPaintColor(bool enabled_, uint32_t& target_, uint32_t colour, uint32_t value_)
    : MenuItemColorSwatch(enabled_, target_, value_)
{
    color = colour;
}
