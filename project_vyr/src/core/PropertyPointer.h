#pragma once
#include "core/Property.h"

// A pointer to an object, carried as an object reference, as a resource name (PROPERTY_RESOURCE) or,
// in in-process object packets, as the pointer itself (PROPERTY_RAWPOINTER). Only objects of the
// pointee class (and of the field's own type) are ever stored into the field.
class PropertyPointer : public Property {
    VYR_CLASS(PropertyPointer)
public:
    template <class T>
    PropertyPointer(std::u16string name, int32_t flags, T** field, const RuntimeClass* pointee)
        : Property(std::move(name), flags), field(field), pointee(pointee), getter(&read<T>), setter(&write<T>)
    {
    }

    void netSerializeProperty(Packet& packet) override;
    std::u16string toString() const override;
    void fromString(const std::u16string& text) override;
    std::u16string toDisplayString() const override;

    // Stores the object into the field; false (and nothing stored) when it is of the wrong class.
    virtual bool setPointer(VyrBase* object);
    virtual VyrBase* getPointer() const { return getter(field); }

    void* field;
    const RuntimeClass* pointee;

private:
    template <class T>
    static VyrBase* read(void* f)
    {
        return *static_cast<T**>(f);
    }
    template <class T>
    static bool write(void* f, VyrBase* object)
    {
        T* typed = dynamic_cast<T*>(object);
        if (object && !typed) {
            return false;
        }
        *static_cast<T**>(f) = typed;
        return true;
    }

    VyrBase* (*getter)(void*);
    bool (*setter)(void*, VyrBase*);
};
