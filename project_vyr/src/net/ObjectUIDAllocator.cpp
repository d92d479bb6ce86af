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

void ObjectUIDAllocator::RPCNetDelete::carryArguments(Packet& packet)
{
    RPC::carryArguments(packet);
    packet.doPointer2(object, &VyrBase::classRecord);
}

void ObjectUIDAllocator::RPCNetDelete::listArguments(PropertyContainer& container)
{
    container.append(new PropertyPointer(u"", 0, &object, &VyrBase::classRecord));
}

void ObjectUIDAllocator::RPCNetDelete::run()
{
    // A peer may not take away what the world holds: the pointers to it would be left dangling.
    if (!object || static_cast<const ObjectUIDAllocator*>(target)->holds(*object)) {
        VYR_LOG(u"Refused RPCNetDelete of %s: %s.",
                object ? formatString(u"%s %d", object->getClass()->getName(), object->objectUID) : u"no object",
                object ? u"the world holds it" : u"it names nothing");
        return;
    }
    if (THEROLE) {
        THEROLE->unregisterObject(object);
    }
    delete object;
}
