#pragma once
#include "core/Property.h"

// A 32-bit unsigned field carried as 4 bytes, shown as eight hex digits.
class PropertyDWORD : public Property {
    VYR_CLASS(PropertyDWORD)
public:
    PropertyDWORD(std::u16string name, int32_t flags, uint32_t* field) : Property(std::move(name), flags), field(field) {}

    void netSerializeProperty(Packet& packet) override;
    std::u16string toString() const override;
    void fromString(const std::u16string& text) override;

    uint32_t* field;
};
