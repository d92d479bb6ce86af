#pragma once
#include "core/PropertyContainer.h"

class EditorObject;
class RuntimeClass;

// An entry of the editor's class list: a level object class. A class that makes objects keeps one prepared
// object of it, whose construct action (with its arguments, which can be typed) is the entry's member; placing
// hands that object over and prepares the next. A class that is only the base of others has none, and so no
// member: its value reads "(empty)" where the others read "...".
class EditorClassEntry : public PropertyContainer {
    VYR_CLASS(EditorClassEntry)
public:
    explicit EditorClassEntry(const RuntimeClass* objectClass);
    ~EditorClassEntry() override;

    // True when objects of the class can be made.
    bool placeable() const;
    // The prepared object, or null for a class that makes none.
    EditorObject* prepared() const { return instance; }
    // Hands the prepared object over to the caller and prepares a new one in its place, which the construct
    // action now makes.
    EditorObject* takePrepared();

    const RuntimeClass* objectClass;

private:
    void prepare();

    EditorObject* instance = nullptr;
};
