/*
 * Carries floats in one of two widths chosen by the flags; PropertyDouble shares the coder, so
 * both types use the same encoding.
 */
#include "core/PropertyFloat.h"

#include <bit>

#include "core/Packet.h"
#include "core/PropertyText.h"

VYR_REGISTER_ABSTRACT(PropertyFloat, Property);

void PropertyFloat::carry(Packet& packet, int32_t flags, float& value)
{
    if (flags & PROPERTY_FLOAT16) {
        packet.doFloat16(value);
        return;
    }
    // The bit pattern travels as an integer, so 1.0 goes as 0x3f800000 and nothing is rounded.
    uint32_t bits = std::bit_cast<uint32_t>(value);
    packet.doRaw32(bits);
    value = std::bit_cast<float>(bits);
}

void PropertyFloat::netSerializeProperty(Packet& packet) { carry(packet, flags, *field); }
std::u16string PropertyFloat::toString() const { return PropertyText::fromFloat(*field); }
void PropertyFloat::fromString(const std::u16string& text) { PropertyText::scanFloat(text, *field); }
