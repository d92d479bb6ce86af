#pragma once
#include "frontend/MenuItemColorSwatch.h"

// A swatch of one colour (or level): its frame is tinted with the colour it writes.
class MenuItemPaintColor : public MenuItemColorSwatch {
public:
    MenuItemPaintColor(bool enabled, uint32_t& target, uint32_t colour, uint32_t value);
};
