#pragma once
#include "core/Property.h"

// An object embedded in its owner, carried with its whole netSerialize.
class PropertySubObject : public Property {
    VYR_CLASS(PropertySubObject)
public:
    PropertySubObject(std::u16string name, int32_t flags, VyrBase* object)
        : Property(std::move(name), flags), object(object)
    {
    }

    void netSerializeProperty(Packet& packet) override { object->netSerialize(packet); }
    std::u16string toString() const override { return formatString(u"sub(%08llx)", addressValue(object)); }

    VyrBase* object;
};
