#pragma once
#include "core/PropertyContainer.h"

class EditorObject;
class RuntimeClass;

// An entry of the editor's class list: a level object class. A class that makes objects keeps one prepared
// object of it, whose construct action (with its arguments, which can be typed) is the entry's member; placing
// hands that object over, and the entry then holds none until the list is made anew. A class that is only the base
// of others has none from the start, and so no member: its value reads "(empty)" where the others read "...".
class EditorClassEntry : public PropertyContainer {
    VYR_CLASS(EditorClassEntry)
public:
    explicit EditorClassEntry(const RuntimeClass* objectClass);
    ~EditorClassEntry() override;

    // True when objects of the class can be made.
    bool placeable() const;
    // The prepared object, or null for a class that makes none or whose object was placed.
    EditorObject* prepared() const { return instance; }
    // Hands the prepared object over to the caller, or null when there is none; the construct action is then
    // left without an object to make.
    EditorObject* takePrepared();

    const RuntimeClass* objectClass;

private:
    void prepare();

    EditorObject* instance = nullptr;
};
