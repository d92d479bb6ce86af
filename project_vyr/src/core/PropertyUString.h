#pragma once
#include "core/Property.h"

// A wide string, carried as UTF-8; its text is the string itself.
class PropertyUString : public Property {
    VYR_CLASS(PropertyUString)
public:
    PropertyUString(std::u16string name, int32_t flags, std::u16string* field)
        : Property(std::move(name), flags), field(field)
    {
    }

    void netSerializeProperty(Packet& packet) override;
    std::u16string toString() const override { return *field; }
    void fromString(const std::u16string& text) override { *field = text; }

    std::u16string* field;
};
