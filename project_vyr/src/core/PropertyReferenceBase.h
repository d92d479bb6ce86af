#pragma once
#include "core/ObjectLink.h"
#include "core/PropertyPointer.h"

// A pointer property whose field is watched by an ObjectLink: storing a pointer also re-points the link, and the
// pointer is read through the link, so a target that went away reads as none rather than as the field's stale
// address.
class PropertyReferenceBase : public PropertyPointer {
    VYR_CLASS(PropertyReferenceBase)
public:
    template <class T>
    PropertyReferenceBase(std::u16string name, int32_t flags, T** field, const RuntimeClass* pointee, ObjectLink* link)
        : PropertyPointer(std::move(name), flags, field, pointee), link(link)
    {
    }

    bool setPointer(VyrBase* object) override;
    VyrBase* getPointer() const override;

    ObjectLink* link;
};
