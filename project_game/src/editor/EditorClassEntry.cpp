#include "editor/EditorClassEntry.h"

#include <memory>

#include "core/RuntimeClass.h"
#include "level/EditorObject.h"
#include "net/PropertyRPCBase.h"
#include "net/RPC.h"

VYR_REGISTER_ABSTRACT(EditorClassEntry, PropertyContainer);

EditorClassEntry::EditorClassEntry(const RuntimeClass* objectClass_)
    : PropertyContainer(objectClass_->getName(), 0), objectClass(objectClass_)
{
    prepare();
}

EditorClassEntry::~EditorClassEntry()
{
    deleteChildren();
    delete instance;
}

bool EditorClassEntry::placeable() const { return objectClass->factory != nullptr; }

void EditorClassEntry::prepare()
{
    VyrBase* made = placeable() ? objectClass->create<VyrBase>() : nullptr;
    instance = dynamic_cast<EditorObject*>(made);
    if (!instance) {
        delete made;
        return;
    }
    // The construct action is the last constructor of the object's property tree (a class's own comes after its
    // base's); the entry keeps it, bound to the prepared object, and drops the rest.
    const std::unique_ptr<Property> tree(instance->createPropertyTree());
    if (Property* constructor = tree->findConstructor()) {
        static_cast<BasicLink*>(constructor->parent)->removeChild(constructor);
        append(constructor);
    }
}

EditorObject* EditorClassEntry::takePrepared()
{
    EditorObject* taken = instance;
    instance = nullptr;
    // The construct action's row stays in the list; it must not reach into the object now in the level.
    if (auto* construct = dynamic_cast<PropertyRPCBase*>(static_cast<VyrBase*>(firstChild));
        construct && construct->call) {
        construct->call->target = nullptr;
    }
    return taken;
}
