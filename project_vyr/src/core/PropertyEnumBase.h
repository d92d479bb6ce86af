#pragma once
#include "core/Property.h"

// Base of the game's enumerated properties.
class PropertyEnumBase : public Property {
    VYR_CLASS(PropertyEnumBase)
public:
    using Property::Property;
};
