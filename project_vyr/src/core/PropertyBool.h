#pragma once
#include "core/Property.h"

// A one-byte bool carried as one bit. Its text is one control character (U+000E true, U+000D false).
class PropertyBool : public Property {
    VYR_CLASS(PropertyBool)
public:
    PropertyBool(std::u16string name, int32_t flags, bool* field) : Property(std::move(name), flags), field(field) {}

    void netSerializeProperty(Packet& packet) override;
    std::u16string toString() const override { return *field ? u"\u000e" : u"\u000d"; }
    std::u16string toDisplayString() const override;

    bool* field;
};
