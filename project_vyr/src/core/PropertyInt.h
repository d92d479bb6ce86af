#pragma once
#include <cstdint>
#include <limits>

#include "core/Property.h"

// A 32-bit int field, packed signed (or unsigned with PROPERTY_UNSIGNED), shown as "%d". A field that must lie in
// [low, high] (a count, frequency or spawn sequence of a level file that the game loops over, divides by or indexes
// with) takes no value outside it: reading one puts the packet into its error state and text naming one is ignored,
// both leaving the field as it was.
class PropertyInt : public Property {
    VYR_CLASS(PropertyInt)
public:
    PropertyInt(std::u16string name, int32_t flags, int32_t* field) : Property(std::move(name), flags), field(field) {}
    PropertyInt(std::u16string name, int32_t flags, int32_t* field, int32_t low, int32_t high)
        : Property(std::move(name), flags), field(field), low(low), high(high)
    {}

    void netSerializeProperty(Packet& packet) override;
    std::u16string toString() const override;
    void fromString(const std::u16string& text) override;

    int32_t* field;
    int32_t low = std::numeric_limits<int32_t>::min();
    int32_t high = std::numeric_limits<int32_t>::max();

private:
    bool isBounded() const;
};
