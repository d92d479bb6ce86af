/*
 * Deletes a registered object on the server and its clients through one replicated call, and
 * refuses when the object or anything below it is held by the world. netDelete builds the call and
 * RPC::invoke sends and runs it, so the refusal in run is decided separately on each side. What
 * counts as held comes from the virtual holds, which a derived root can widen.
 */
#include "net/ObjectUIDAllocator.h"

#include "core/Logger.h"
#include "core/Packet.h"
#include "core/PropertyContainer.h"
#include "core/PropertyPointer.h"
#include "core/TextUtils.h"
#include "net/NetRole.h"

VYR_REGISTER_HASHED(ObjectUIDAllocator, VyrBase);
RuntimeClass ObjectUIDAllocator::RPCNetDelete::classRecord(classNameHash(u"RPCNetDelete"),
                                                           hashedClassName(classNameHash(u"RPCNetDelete")),
                                                           &RPC::classRecord,
                                                           &makeDefaultInstance<ObjectUIDAllocator::RPCNetDelete>);

void ObjectUIDAllocator::netDelete(VyrBase* object)
{
    RPCNetDelete call(this, object);
    call.invoke();
}

void ObjectUIDAllocator::RPCNetDelete::doArgs(Packet& packet)
{
    RPC::doArgs(packet);
    packet.doPointer2(object, &VyrBase::classRecord);
}

void ObjectUIDAllocator::RPCNetDelete::addArgProperties(PropertyContainer& container)
{
    container.append(new PropertyPointer(u"", 0, &object, &VyrBase::classRecord));
}

void ObjectUIDAllocator::RPCNetDelete::run()
{
    // A peer may not take away what the world holds, nor an object above it: the pointers to it would be left
    // dangling.
    const auto& world = *static_cast<const ObjectUIDAllocator*>(target);
    // The null test has to come first, since heldWithin takes a reference.
    if (!object || world.heldWithin(*object)) {
        return;
    }
    // Unregistering needs the object alive, so it precedes the delete.
    if (THEROLE) {
        THEROLE->unregisterObject(object);
    }
    delete object;
}

const VyrBase* ObjectUIDAllocator::heldWithin(const VyrBase& object) const
{
    if (holds(object)) {
        return &object;
    }
    // Searches depth first through the child list, so the result may lie any number of levels
    // below the object.
    for (const BasicLink* child = object.firstChild; child; child = child->next) {
        if (const VyrBase* held = heldWithin(*static_cast<const VyrBase*>(child))) {
            return held;
        }
    }
    return nullptr;
}

const ObjectUIDAllocator* ObjectUIDAllocator::current()
{
    // The cast also gives null when the role has no root yet or its root is of another class.
    return THEROLE ? dynamic_cast<const ObjectUIDAllocator*>(THEROLE->root) : nullptr;
}
