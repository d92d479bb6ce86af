#include "editor/EditorClassEntry.h"

#include "core/RuntimeClass.h"

VYR_REGISTER_ABSTRACT(EditorClassEntry, PropertyContainer);

EditorClassEntry::EditorClassEntry(const RuntimeClass* objectClass_)
    : PropertyContainer(objectClass_->getName(), 0), objectClass(objectClass_)
{}
