#pragma once
#include <memory>

#include "core/PropertyContainer.h"

// A class with its constructor call, for the level editor: owns a default instance of the class and
// holds, as its only member, the instance's constructor container (flagged PROPERTY_CONSTRUCTOR).
class PropertyClass : public PropertyContainer {
    VYR_CLASS(PropertyClass)
public:
    PropertyClass(int32_t flags, const RuntimeClass* objectClass, std::u16string name);
    ~PropertyClass() override;

    const RuntimeClass* objectClass;
    VyrBase* instance = nullptr;
};
