/*
 * Defines the objects that serialization tests send through packets. GraphNode lists its fields as
 * named properties, fill derives their values from one seed, and sameValues tells whether a copy
 * came back equal. ChildListWriter writes its child list by hand but reads through the base class,
 * so a reader can be given lists that no real tree would hold.
 */
#include "GraphNode.h"

#include "core/Packet.h"
#include "core/PropertyBitflag.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDWORD.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/PropertyReferenceBase.h"
#include "core/PropertySubObject.h"
#include "core/PropertyUColor.h"
#include "core/PropertyUString.h"

VYR_REGISTER(GraphNode, VyrBase);
VYR_REGISTER(ChildListWriter, VyrBase);

int GraphNode::live = 0;

void GraphPart::addPropertiesTo(PropertyContainer& c)
{
    VyrBase::addPropertiesTo(c);
    c.append(new PropertyInt(u"inner", 0, &inner));
}

void GraphNode::addPropertiesTo(PropertyContainer& c)
{
    VyrBase::addPropertiesTo(c);
    static const char16_t* const labels[] = {u"a", u"b"};
    c.append(new PropertyInt(u"count", 0, &count));
    c.append(new PropertyInt(u"unsignedBits", PROPERTY_UNSIGNED, &unsignedBits));
    c.append(new PropertyBitflag(u"bitflags", 0, &bitflags, labels));
    c.append(new PropertyBool(u"flag", 0, &flag));
    c.append(new PropertyDWORD(u"dword", 0, &dword));
    c.append(new PropertyUColor(u"color", 0, &color));
    c.append(new PropertyFloat(u"f32", 0, &f32));
    c.append(new PropertyFloat(u"f16", PROPERTY_FLOAT16, &f16));
    c.append(new PropertyDouble(u"d", 0, &d));
    c.append(new PropertyUString(u"text", 0, &text));
    c.append(new PropertyPointer(u"partner", 0, &partner, &GraphNode::classRecord));
    c.append(new PropertyReferenceBase(u"watched", 0, &watched, &VyrBase::classRecord, &watchLink));
    c.append(new PropertySubObject(u"part", 0, &part));
    c.append(new PropertyPointer(u"raw", PROPERTY_RAWPOINTER, &raw, &VyrBase::classRecord));
}

void GraphNode::fill(int32_t seed)
{
    count = -seed * 1000;
    unsignedBits = -seed;
    // Bit 8 lies beyond the two labelled bits, so a copy must keep unlabelled bits too.
    bitflags = seed | 0x100;
    flag = seed % 2 == 1;
    dword = 0xdead0000u + static_cast<uint32_t>(seed);
    color = 0xff102030u;
    f32 = 0.1f * static_cast<float>(seed);
    // Multiples of 1.5 are exact in a half float for small seeds: seed 3 gives 4.5.
    f16 = 1.5f * static_cast<float>(seed);
    d = static_cast<float>(0.25 * seed);
    // The seed must not be negative: the cast would turn it into an enormous length.
    text = u"node \u20ac" + std::u16string(static_cast<size_t>(seed), u'*');
    part.inner = seed * 7;
    state = seed;
    timeInState = 2.0;
}

bool GraphNode::sameValues(const GraphNode& o) const
{
    return count == o.count && unsignedBits == o.unsignedBits && bitflags == o.bitflags && flag == o.flag &&
           dword == o.dword && color == o.color && f32 == o.f32 && f16 == o.f16 && d == o.d && text == o.text &&
           part.inner == o.part.inner && state == o.state && timeInState == o.timeInState;
}

// The written order must match what the base class reads: properties, the children flag, the
// children, then a null pointer.
void ChildListWriter::netSerialize(Packet& packet)
{
    if (!packet.bWriting) {
        VyrBase::netSerialize(packet);
        return;
    }
    PropertyContainer* tree = createPropertyTree();
    tree->netSerializeProperty(packet);
    delete tree;
    // True even when the list is empty; the terminating null then follows at once.
    bool hasChildren = true;
    packet.doBool(hasChildren);
    // The loop variable is a copy, because doPointer2 takes its pointer by reference.
    for (VyrBase* child : written) {
        packet.doPointer2(child);
    }
    VyrBase* end = nullptr;
    packet.doPointer2(end);
}
