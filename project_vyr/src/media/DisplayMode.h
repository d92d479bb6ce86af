#pragma once
#include <cstdint>
#include <string>

#include "core/VyrBase.h"

// One display size the adapter offers, with the common aspect ratio it is recognised as.
class DisplayMode : public VyrBase {
public:
    DisplayMode(int32_t width, int32_t height);

    // "%dx%d", or "%dx%d (%d:%d)" when a ratio was recognised.
    std::u16string toString() const;

    int32_t width = 0;
    int32_t height = 0;
    int32_t aspectX = 0;
    int32_t aspectY = 0;
};
