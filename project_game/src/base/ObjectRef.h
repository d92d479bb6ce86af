#pragma once
#include "core/ObjectLink.h"
#include "core/VyrBase.h"

// A watching reference to an object of class T: it reads as null once its target is deleted, so a reference
// that a peer set can never dangle. It is used like a pointer. Only objects of class T may be set (references
// read from peers are checked against T's class record before they are set).
template <class T>
class ObjectRef : public ObjectLink {
public:
    explicit ObjectRef(VyrBase* owner) : ObjectLink(owner) {}
    ObjectRef(const ObjectRef&) = delete;
    ObjectRef& operator=(const ObjectRef&) = delete;

    ObjectRef& operator=(T* object)
    {
        set(object);
        return *this;
    }
    T* get() const { return static_cast<T*>(target); }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
};
