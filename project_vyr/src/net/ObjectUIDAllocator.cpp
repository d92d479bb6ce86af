#include "net/ObjectUIDAllocator.h"

#include "core/Logger.h"
#include "core/Packet.h"
#include "core/PropertyContainer.h"
#include "core/PropertyPointer.h"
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
    // A peer may not take the allocator itself away.
    if (!object || object == target) {
        VYR_LOG(u"Refused to delete %s.", object ? u"the object-id allocator" : u"no object");
        return;
    }
    if (THEROLE) {
        THEROLE->unregisterObject(object);
    }
    delete object;
}
