/*
 * Walks a property tree for three purposes: passing a packet down to the children, finding the
 * constructor call and removing flagged members. The base class carries no value itself;
 * netSerialize only forwards to the children unless the packet's kind is excluded by the flags.
 */
#include "core/Property.h"

#include "core/ChildIterator.h"
#include "core/Packet.h"

VYR_REGISTER_ABSTRACT(Property, VyrBase);

Property::Property(std::u16string name_, int32_t flags_) : flags(flags_), name(std::move(name_)) {}

std::u16string Property::toDisplayString() const { return formatString(u"%s:%s", name, toString()); }

bool Property::skippedBy(const Packet& packet) const
{
    return ((flags & PROPERTY_NONETWORK) && (packet.kind & Packet::KIND_NETWORK)) ||
           ((flags & PROPERTY_NOOBJECTPACKET) && (packet.kind & Packet::KIND_OBJECT));
}

void Property::netSerialize(Packet& packet)
{
    if (skippedBy(packet)) {
        return;
    }
    for (ChildIterator it(this); !it.bDone; it.next()) {
        static_cast<VyrBase*>(it.current)->netSerialize(packet);
    }
}

Property* Property::findConstructor()
{
    // The search goes into the children, last one first, before testing this property, so a
    // derived class's call listed after its base's wins.
    for (ChildIterator it(this, ChildIterator::BACKWARD); !it.bDone; it.next()) {
        if (Property* found = static_cast<Property*>(it.current)->findConstructor()) {
            return found;
        }
    }
    return (flags & PROPERTY_CONSTRUCTOR) ? this : nullptr;
}

void Property::removeFlagged(int32_t mask)
{
    for (ChildIterator it(this, ChildIterator::INCLUDE_SUSPENDED); !it.bDone; it.next()) {
        if (static_cast<Property*>(it.current)->flags & mask) {
            it.current->destroy();
        }
    }
    // A second walk descends into the children still listed once the flagged ones were destroyed.
    for (ChildIterator it(this, ChildIterator::INCLUDE_SUSPENDED); !it.bDone; it.next()) {
        static_cast<Property*>(it.current)->removeFlagged(mask);
    }
}
