#pragma once
#include "core/Property.h"

// A group of properties: its children are its members, carried in order.
class PropertyContainer : public Property {
    VYR_CLASS(PropertyContainer)
public:
    PropertyContainer(std::u16string name, int32_t flags) : Property(std::move(name), flags) {}

    // Appends the property as the last member and returns it.
    template <class P>
    P* append(P* property)
    {
        addChild(property);
        return property;
    }

    void netSerializeProperty(Packet& packet) override;
    std::u16string toString() const override;
    std::u16string toDisplayString() const override;
};
