#include "editor/EditorClassEntry.h"

#include "core/RuntimeClass.h"

VYR_REGISTER_ABSTRACT(EditorClassEntry, PropertyContainer);

EditorClassEntry::EditorClassEntry(const RuntimeClass* objectClass_)
    : PropertyContainer(objectClass_->getName(), 0), objectClass(objectClass_)
{}

bool EditorClassEntry::placeable() const { return objectClass->factory != nullptr; }

std::u16string EditorClassEntry::toString() const { return placeable() ? u"Ctrl+X places" : u"base class"; }
