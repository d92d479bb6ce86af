#pragma once
#include "core/PropertyInt.h"

// An int field that must lie in [low, high], carried packed signed: counts, frequencies and spawn sequences a
// level file gives, which the game loops over, divides by or indexes with. Reading a value out of range puts
// the packet into its error state and leaves the field as it was.
class PropertyIntRange : public PropertyInt {
    VYR_CLASS(PropertyIntRange)
public:
    PropertyIntRange(std::u16string name, int32_t flags, int32_t* field, int32_t low, int32_t high)
        : PropertyInt(std::move(name), flags, field), low(low), high(high)
    {}

    void netSerializeProperty(Packet& packet) override;

    int32_t low;
    int32_t high;
};
