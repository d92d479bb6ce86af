#include "core/PropertyInt.h"

#include "core/Packet.h"
#include "core/PropertyText.h"

VYR_REGISTER_ABSTRACT(PropertyInt, Property);

void PropertyInt::netSerializeProperty(Packet& packet)
{
    if (flags & PROPERTY_UNSIGNED) {
        uint32_t bits = static_cast<uint32_t>(*field);
        packet.doPackedUInt(bits);
        *field = static_cast<int32_t>(bits);
    } else {
        packet.doPackedInt(*field);
    }
}

std::u16string PropertyInt::toString() const { return formatString(u"%d", *field); }

void PropertyInt::fromString(const std::u16string& text) { PropertyText::scanInt(text, *field); }
