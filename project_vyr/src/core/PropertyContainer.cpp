/*
 * Carries a group by letting each member code its own value in turn; nested containers recurse the
 * same way. The container adds no names or counts, so writer and reader need matching member
 * lists.
 */
#include "core/PropertyContainer.h"

#include "core/ChildIterator.h"
#include "core/Packet.h"

VYR_REGISTER_ABSTRACT(PropertyContainer, Property);

void PropertyContainer::netSerializeProperty(Packet& packet)
{
    // Either exclusion flag drops a member here, whatever the packet's kind.
    const int32_t skipped = PROPERTY_NONETWORK | PROPERTY_NOOBJECTPACKET |
                            (packet.bWriting ? PROPERTY_READONLY : PROPERTY_WRITEONLY);
    for (ChildIterator it(this); !it.bDone; it.next()) {
        auto* member = static_cast<Property*>(it.current);
        if (!(member->flags & skipped)) {
            member->netSerializeProperty(packet);
        }
    }
}

std::u16string PropertyContainer::toString() const { return firstChild ? u"..." : u"(empty)"; }

std::u16string PropertyContainer::toDisplayString() const
{
    std::u16string text = name + u"(";
    bool first = true;
    // Nested members print recursively, giving text such as pos(x:1.5,y:2.0).
    for (ChildIterator it(const_cast<PropertyContainer*>(this)); !it.bDone; it.next()) {
        if (!first) {
            text += u",";
        }
        first = false;
        text += static_cast<Property*>(it.current)->toDisplayString();
    }
    return text + u")";
}
