#pragma once
#include "core/PropertyEnumBase.h"

// An int field that takes one of `count` values (0 to count - 1), carried packed signed. Level files come from
// outside: reading a value out of range puts the packet into its error state and leaves the field as it was.
class PropertyEnum : public PropertyEnumBase {
public:
    PropertyEnum(std::u16string name, int32_t flags, int32_t* field, int32_t count)
        : PropertyEnumBase(std::move(name), flags), field(field), count(count)
    {}

    void netSerializeProperty(Packet& packet) override;
    std::u16string toString() const override;
    // Only a decimal number from 0 to count - 1 is taken.
    void fromString(const std::u16string& text) override;

    int32_t* field;
    int32_t count;
};
