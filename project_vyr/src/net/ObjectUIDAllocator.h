#pragma once
#include <string>

#include "core/VyrBase.h"
#include "net/RPC.h"

// The root object of a role (network id 1). Registered objects are deleted through it, so that they
// disappear on every peer under the same id.
class ObjectUIDAllocator : public VyrBase {
    VYR_CLASS(ObjectUIDAllocator)
public:
    // Unregisters and deletes the object on the server and on every client, unless the world holds it.
    void netDelete(VyrBase* object);
    // Whether the world holds the object for as long as it stands (the allocator itself here; a game adds the
    // parts it keeps pointers to): a delete of it, which a hostile host may send, is refused with a log line.
    virtual bool holds(const VyrBase& object) const { return &object == this; }
    // Whether a move of `child` to or from `parent` would take an object the world holds from under what it holds:
    // under any other object a delete of that object would take it along, or leave it where its parent's destructor
    // may not delete it.
    bool keepsInPlace(const VyrBase& child, const VyrBase& parent) const
    {
        return holds(child) && !(holds(parent) && child.parent != &parent);
    }
    // The first object in the subtree of `object` (itself first) that the world holds, or null: a delete of the
    // subtree is refused, so that no held object goes with it and no destructor meets a child it may not delete.
    const VyrBase* heldWithin(const VyrBase& object) const;
    // The allocator of the current role's world, or null.
    static const ObjectUIDAllocator* current();

    // The replicated call of netDelete.
    class RPCNetDelete : public RPC {
        VYR_CLASS(RPCNetDelete)
    public:
        explicit RPCNetDelete(ObjectUIDAllocator* allocator = nullptr, VyrBase* object = nullptr)
            : RPC(true, true, false, allocator), object(object)
        {
        }
        void doArgs(Packet& packet) override;
        const RuntimeClass* targetClass() const override { return &ObjectUIDAllocator::classRecord; }
        void addArgProperties(PropertyContainer& container) override;
        void run() override;

        VyrBase* object;
    };
};
