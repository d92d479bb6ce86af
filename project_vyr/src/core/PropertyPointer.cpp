/*
 * Carries an object pointer in one of three encodings and converts it to and from text. Packets
 * and text both store through the virtual setPointer, so the class check and a subclass's extra
 * work apply to either source.
 */
#include "core/PropertyPointer.h"

#include "core/Packet.h"
#include "core/PropertyText.h"
#include "core/ResourceNames.h"

VYR_REGISTER_ABSTRACT(PropertyPointer, Property);

bool PropertyPointer::setPointer(VyrBase* object)
{
    // Null skips the class check, so a field can be cleared; the setter then tests the object
    // against the field's own C++ type.
    if (object && pointee && !object->getClass()->isKindOf(pointee)) {
        return false;
    }
    return setter(field, object);
}

void PropertyPointer::netSerializeProperty(Packet& packet)
{
    VyrBase* object = getPointer();
    // A raw-pointer property falls back to an object reference in other packets, even if
    // PROPERTY_RESOURCE is also set.
    if ((flags & PROPERTY_RAWPOINTER) && (packet.kind & Packet::KIND_OBJECT) && !packet.bPointersAsReferences) {
        packet.doRawPointer(object);
    } else if ((flags & PROPERTY_RAWPOINTER) == 0 && (flags & PROPERTY_RESOURCE)) {
        packet.doResourcePointer2(object, pointee);
    } else {
        packet.doPointer2(object, pointee);
    }
    if (!setPointer(object)) {
        packet.fail(u"pointer of the wrong class");
        // A refused object leaves the old pointer in place, so the field is cleared explicitly.
        setPointer(nullptr);
    }
}

std::u16string PropertyPointer::toString() const
{
    const VyrBase* object = getPointer();
    if (!object) {
        return u"NULL";
    }
    if (resourceNames().nameOf) {
        std::u16string resource = resourceNames().nameOf(object);
        if (!resource.empty()) {
            return resource;
        }
    }
    return formatString(u"%08llx", addressValue(object));
}

void PropertyPointer::fromString(const std::u16string& text)
{
    // Resource names are tried before hex, so a name that also reads as a number finds the
    // resource.
    if (resourceNames().find) {
        if (VyrBase* resource = resourceNames().find(text)) {
            setPointer(resource);
            return;
        }
    }
    uint64_t address = 0;
    if (!PropertyText::scanHex64(text, address)) {
        return;
    }
    // Zero clears the field, while 1 to 0xffff is ignored.
    if (address == 0) {
        setPointer(nullptr);
    } else if (address > 0xffff && isLiveObject(reinterpret_cast<const void*>(address))) {
        // Typed addresses are accepted only when they name a live object.
        setPointer(reinterpret_cast<VyrBase*>(address));
    }
}

std::u16string PropertyPointer::toDisplayString() const
{
    const VyrBase* object = getPointer();
    if (!object) {
        return formatString(u"%s:NULL", name);
    }
    return formatString(u"%s:%s%d", name, object->getClass()->getName(), object->objectUID);
}
