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
    // The property over the reference; a duplicate in the editor shares the target.
    PropertyReferenceBase* property(std::u16string name)
    {
        return new PropertyReferenceBase(std::move(name), PROPERTY_RAWPOINTER, &pointer, &T::classRecord, &link);
    }

private:
    T* pointer = nullptr;
    ObjectLink link;
};
