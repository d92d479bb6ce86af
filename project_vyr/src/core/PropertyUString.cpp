/*
 * Registers the class without a factory and hands its string to the packet.
 */
#include "core/PropertyUString.h"

#include "core/Packet.h"

VYR_REGISTER_ABSTRACT(PropertyUString, Property);

void PropertyUString::netSerializeProperty(Packet& packet) { packet.doUString(*field, -1); }
