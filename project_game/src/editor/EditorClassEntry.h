#pragma once
#include "core/PropertyContainer.h"

class RuntimeClass;

// An entry of the editor's class list: a level object class that a new object can be made of.
class EditorClassEntry : public PropertyContainer {
    VYR_CLASS(EditorClassEntry)
public:
    explicit EditorClassEntry(const RuntimeClass* objectClass);

    std::u16string toString() const override { return u""; }

    const RuntimeClass* objectClass;
};
