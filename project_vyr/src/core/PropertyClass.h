#pragma once
#include "core/PropertyContainer.h"

class RuntimeClass;

// A class with its constructor call, for the level editor. A class that makes objects keeps one prepared (default)
// instance, whose constructor call (the container or call flagged PROPERTY_CONSTRUCTOR, bound to the instance) is
// the property's only member; the prepared instance is deleted with the property unless it was handed over. A class
// that makes no object (a base of others) or has no constructor call holds no instance and no member.
class PropertyClass : public PropertyContainer {
    VYR_CLASS(PropertyClass)
public:
    PropertyClass(int32_t flags, const RuntimeClass* objectClass, std::u16string name);
    ~PropertyClass() override;

    // The prepared instance, or null for a class that makes none or whose instance was handed over.
    VyrBase* prepared() const { return instance; }
    // Hands the prepared instance over to the caller, or null when there is none; the property forgets it, and its
    // constructor call then describes an object it no longer owns.
    VyrBase* takePrepared();

    const RuntimeClass* objectClass;

private:
    void prepare();

    VyrBase* instance = nullptr;
};
