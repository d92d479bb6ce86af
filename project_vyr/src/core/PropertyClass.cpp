#include "core/PropertyClass.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"

VYR_REGISTER_ABSTRACT(PropertyClass, PropertyContainer);

PropertyClass::PropertyClass(int32_t flags_, const RuntimeClass* objectClass_, std::u16string name_)
    : PropertyContainer(std::move(name_), flags_), objectClass(objectClass_)
{
    instance = objectClass->create<VyrBase>();
    VYR_CHECK(instance != NULL);
    PropertyContainer* tree = instance->createPropertyTree();
    Property* constructor = tree->findConstructor();
    if (constructor == nullptr) {
        delete tree;
        delete instance;
        instance = nullptr;
    }
    VYR_CHECK(constructor != NULL);
    static_cast<BasicLink*>(constructor->parent)->removeChild(constructor);
    append(constructor);
    delete tree;
}

PropertyClass::~PropertyClass()
{
    deleteChildren();
    delete instance;
}
