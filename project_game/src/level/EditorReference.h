#pragma once
#include "core/ObjectLink.h"
#include "core/PropertyReferenceBase.h"

// A stored reference from one level object to another: a watching link (empty once the target is gone) with
// the plain pointer the property machinery writes through. Level files carry it as an object reference.
template <class T>
class EditorReference {
public:
    explicit EditorReference(VyrBase* owner) : link(owner) {}

    T* get() const { return static_cast<T*>(link.get()); }
    void set(T* target)
    {
        pointer = target;
        link.set(target);
    }
    // The property over the reference; by default a duplicate in the editor shares the target.
    PropertyReferenceBase* property(std::u16string name, int32_t flags = PROPERTY_RAWPOINTER)
    {
        return new PropertyReferenceBase(std::move(name), flags, &pointer, &T::classRecord, &link);
    }

private:
    T* pointer = nullptr;
    ObjectLink link;
};
