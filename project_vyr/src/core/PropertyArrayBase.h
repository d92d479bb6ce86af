#pragma once
#include "core/Property.h"

// Base of the game's array properties.
class PropertyArrayBase : public Property {
    VYR_CLASS(PropertyArrayBase)
public:
    using Property::Property;
};
