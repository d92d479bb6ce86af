#pragma once
#include "core/PropertyContainer.h"

class RuntimeClass;

// An entry of the editor's class list: a level object class. Its value says how to place an object of the class,
// or that the class is only the base of others and makes none.
class EditorClassEntry : public PropertyContainer {
    VYR_CLASS(EditorClassEntry)
public:
    explicit EditorClassEntry(const RuntimeClass* objectClass);

    std::u16string toString() const override;
    // True when objects of the class can be made.
    bool placeable() const;

    const RuntimeClass* objectClass;
};
