/*
 * Carries pObject through replication and the property list, each time after the base class has
 * added its own data, so packet order is base first.
 */
#include "core/VyrBasePointer.h"

#include "core/Packet.h"
#include "core/PropertyContainer.h"
#include "core/PropertyPointer.h"

VYR_REGISTER(VyrBasePointer, VyrBase);

void VyrBasePointer::netReplicate(Packet& packet)
{
    VyrBase::netReplicate(packet);
    packet.doPointer2(pObject, &VyrBase::classRecord);
}

void VyrBasePointer::addPropertiesTo(PropertyContainer& container)
{
    VyrBase::addPropertiesTo(container);
    container.append(new PropertyPointer(u"pObject", 0, &pObject, &VyrBase::classRecord));
}
