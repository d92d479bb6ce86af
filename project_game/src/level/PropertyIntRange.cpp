/*
 * Hands the field to the packet with both bounds, which are inclusive.
 */
#include "level/PropertyIntRange.h"

#include "core/Packet.h"

VYR_REGISTER_ABSTRACT(PropertyIntRange, PropertyInt);

void PropertyIntRange::netSerializeProperty(Packet& packet) { packet.doPackedIntIn(*field, low, high); }
