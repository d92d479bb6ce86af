#pragma once
#include <cstdint>

#include "core/V3.h"

// Where a level grows a cave plant: the stem's tip, the heading of the stem there, the colour of the fruit and
// the size factor of the plant.
class CavePlantSite {
public:
    virtual ~CavePlantSite() = default;

    virtual V3 tipPosition() = 0;
    // Radians; 0 for a stem without a path.
    virtual float tipHeading() const = 0;
    virtual uint32_t fruitColour() const = 0;
    virtual float sizeFactor() const = 0;
};
