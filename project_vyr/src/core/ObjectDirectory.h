#pragma once
#include <cstdint>

class VyrBase;

// The registry of the objects that carry an id shared by every peer of a game (VyrBase::objectUID). The
// network role at work implements it and is the current directory while it is the current role; with no
// current directory nothing is registered and no id is looked up.
class ObjectDirectory {
public:
    // The directory at work, or null.
    static ObjectDirectory* current;

    virtual ~ObjectDirectory() = default;

    // Gives the object the id when it is positive, else the next free id.
    virtual void registerObject(VyrBase* object, int32_t uid) = 0;
    virtual void unregisterObject(VyrBase* object) = 0;
    // The object registered under the id, or null: for ids that come from outside.
    virtual VyrBase* lookupObject(int32_t uid) const = 0;
    // Deletes a registered object under its id on the server and on every client (through the id allocator).
    virtual void netDelete(VyrBase* object) = 0;
    // Whether the world keeps the child where it stands, so that it may not be put under `parent`.
    virtual bool keepsInPlace(const VyrBase&, const VyrBase&) const { return false; }
};
