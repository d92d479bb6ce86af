#pragma once
#include <cstdint>

#include "core/V3.h"

// What a menu asks of a widget in its focus chain: the points that key and controller navigation can put
// the pointer on, in pointer coordinates, by index from 0; (-1, -1, -1) after the last one.
class Focusable {
public:
    static constexpr V3 kNoPoint{-1, -1, -1};

    virtual ~Focusable() = default;
    virtual V3 getNavigationPoint(int32_t index) = 0;
};
