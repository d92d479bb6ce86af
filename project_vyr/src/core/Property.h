#pragma once
#include <cstdint>
#include <string>

#include "core/TextUtils.h"
#include "core/VyrBase.h"

// Flags of a property.
enum : int32_t {
    PROPERTY_NONETWORK = 0x1,       // never carried by a container; skipped by network packets
    PROPERTY_NOOBJECTPACKET = 0x2,  // never carried by a container; skipped by object packets
    PROPERTY_FLOAT16 = 0x4,         // a float or double travels as a 16-bit float
    PROPERTY_CONSTRUCTOR = 0x10,    // the argument container of a class's constructor call
    PROPERTY_RESOURCE = 0x20,       // a pointer to a registered resource, carried by its name
    PROPERTY_UNSIGNED = 0x40,       // an int travels with the unsigned packed coder
    PROPERTY_RAWPOINTER = 0x100,    // in-process object packets carry the pointer itself
    PROPERTY_WRITEONLY = 0x200,     // carried only while writing
    PROPERTY_READONLY = 0x400,      // carried only while reading
};

// A named description of one field of an object. Classes append properties in addPropertiesTo,
// base class first; the tree carries the object's state through packets, converts values to and from
// text and lists the arguments of replicated calls. Child properties are children in the object tree.
class Property : public VyrBase {
    VYR_CLASS(Property)
public:
    Property(std::u16string name, int32_t flags);

    virtual void netSerializeProperty(Packet&) {}
    virtual std::u16string toString() const { return u""; }
    // Text that does not parse leaves the value unchanged.
    virtual void fromString(const std::u16string&) {}
    virtual std::u16string toDisplayString() const;

    void netSerialize(Packet& packet) override;

    // The deepest, last-listed property flagged PROPERTY_CONSTRUCTOR, this one included; null when none.
    Property* findConstructor();
    // Destroys every descendant whose flags share a bit with the mask.
    void removeFlagged(int32_t mask);
    // Whether a packet of this kind skips the property.
    bool skippedBy(const Packet& packet) const;

    int32_t flags = 0;
    std::u16string name;
};

// The address of an object as a number, for texts that show it.
inline unsigned long long addressValue(const void* p) { return reinterpret_cast<uintptr_t>(p); }
