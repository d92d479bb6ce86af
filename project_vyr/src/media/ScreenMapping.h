#pragma once
#include <cstdint>

#include "core/V3.h"

// How window client pixels meet the virtual screen: the virtual size and the viewport rectangle in the
// window (left, top, bottom, right). Virtual positions have their origin at the bottom left, y up.
struct ScreenMapping {
    int32_t virtualWidth = 800;
    int32_t virtualHeight = 480;
    int32_t left = 0;
    int32_t top = 0;
    int32_t bottom = 480;
    int32_t right = 800;

    // Positions outside the viewport land on its nearest edge; z is kept.
    V3 windowToVirtual(const V3& p) const;
    // The window point of a virtual position, clamped to the viewport; z is kept.
    V3 virtualToWindow(const V3& p) const;
};
