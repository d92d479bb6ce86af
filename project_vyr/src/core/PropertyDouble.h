#pragma once
#include "core/Property.h"

// A double carried as a float (4 bytes or 16 bits); after carrying, the field holds the narrowed value.
class PropertyDouble : public Property {
    VYR_CLASS(PropertyDouble)
public:
    PropertyDouble(std::u16string name, int32_t flags, double* field) : Property(std::move(name), flags), field(field) {}

    void netSerializeProperty(Packet& packet) override;
    std::u16string toString() const override;
    void fromString(const std::u16string& text) override;

    double* field;
};
