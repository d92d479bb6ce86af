#pragma once
#include "core/Property.h"

// A 32-bit int field, packed signed (or unsigned with PROPERTY_UNSIGNED), shown as "%d".
class PropertyInt : public Property {
    VYR_CLASS(PropertyInt)
public:
    PropertyInt(std::u16string name, int32_t flags, int32_t* field) : Property(std::move(name), flags), field(field) {}

    void netSerializeProperty(Packet& packet) override;
    std::u16string toString() const override;
    void fromString(const std::u16string& text) override;

    int32_t* field;
};
