#include "core/PropertyClass.h"

#include <memory>

#include "core/RuntimeClass.h"

VYR_REGISTER_ABSTRACT(PropertyClass, PropertyContainer);

PropertyClass::PropertyClass(int32_t flags_, const RuntimeClass* objectClass_, std::u16string name_)
    : PropertyContainer(std::move(name_), flags_), objectClass(objectClass_)
{
    prepare();
}

PropertyClass::~PropertyClass()
{
    deleteChildren();
    delete instance;
}

void PropertyClass::prepare()
{
    // None for a class that makes no object (the base of others).
    std::unique_ptr<VyrBase> made(objectClass->create<VyrBase>());
    if (!made) {
        return;
    }
    // The constructor call is the last one of the instance's property tree (a class's own comes after its base's);
    // the property keeps it, bound to the instance, and drops the rest.
    const std::unique_ptr<Property> tree(made->createPropertyTree());
    Property* constructor = tree->findConstructor();
    if (constructor == nullptr) {
        return;
    }
    static_cast<BasicLink*>(constructor->parent)->removeChild(constructor);
    append(constructor);
    instance = made.release();
}

VyrBase* PropertyClass::takePrepared()
{
    VyrBase* taken = instance;
    instance = nullptr;
    return taken;
}
