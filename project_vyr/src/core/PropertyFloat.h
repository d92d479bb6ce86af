#pragma once
#include "core/Property.h"

// A float carried as 4 bytes, or as a 16-bit float with PROPERTY_FLOAT16; shown trimmed ("1.5", "2.0").
class PropertyFloat : public Property {
    VYR_CLASS(PropertyFloat)
public:
    PropertyFloat(std::u16string name, int32_t flags, float* field) : Property(std::move(name), flags), field(field) {}

    void netSerializeProperty(Packet& packet) override;
    std::u16string toString() const override;
    void fromString(const std::u16string& text) override;

    // The float coder of float and double properties.
    static void carry(Packet& packet, int32_t flags, float& value);

    float* field;
};
