#pragma once
#include "core/PropertyDWORD.h"

// A 32-bit ARGB colour; carried and shown like a PropertyDWORD, registered as its own kind.
class PropertyUColor : public PropertyDWORD {
    VYR_CLASS(PropertyUColor)
public:
    PropertyUColor(std::u16string name, int32_t flags, uint32_t* field) : PropertyDWORD(std::move(name), flags, field) {}
};
