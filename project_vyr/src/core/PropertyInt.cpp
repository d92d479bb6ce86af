/*
 * Carries an int with the packed coder that its flags and range select, and converts it to and
 * from decimal text.
 */
#include "core/PropertyInt.h"

#include "core/Packet.h"
#include "core/PropertyText.h"

VYR_REGISTER_ABSTRACT(PropertyInt, Property);

bool PropertyInt::isBounded() const
{
    // One narrowed end is enough: low 0 with the default high counts as bounded.
    return low != std::numeric_limits<int32_t>::min() || high != std::numeric_limits<int32_t>::max();
}

void PropertyInt::netSerializeProperty(Packet& packet)
{
    if (flags & PROPERTY_UNSIGNED) {
        uint32_t bits = static_cast<uint32_t>(*field);
        packet.doPackedUInt(bits);
        *field = static_cast<int32_t>(bits);
    } else if (isBounded()) {
        packet.doPackedIntIn(*field, low, high);
    } else {
        packet.doPackedInt(*field);
    }
}

std::u16string PropertyInt::toString() const { return formatString(u"%d", *field); }

void PropertyInt::fromString(const std::u16string& text)
{
    // Parsing into a copy keeps the field intact until the range check passes; with a range of 1
    // to 10, "12" changes nothing.
    int32_t value = *field;
    if (PropertyText::scanInt(text, value) && value >= low && value <= high) {
        *field = value;
    }
}
