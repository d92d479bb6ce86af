/*
 * Carries the field as a raw 32-bit value and converts it to and from hex text: 16 shows as
 * 00000010.
 */
#include "core/PropertyDWORD.h"

#include "core/Packet.h"
#include "core/PropertyText.h"

VYR_REGISTER_ABSTRACT(PropertyDWORD, Property);

void PropertyDWORD::netSerializeProperty(Packet& packet) { packet.doRaw32(*field); }
std::u16string PropertyDWORD::toString() const { return PropertyText::fromHex32(*field); }
void PropertyDWORD::fromString(const std::u16string& text) { PropertyText::scanHex32(text, *field); }
