/*
 * Carries a choice through packets and text; with a count of 3, both ways in accept 0, 1 and 2.
 */
#include "level/PropertyEnum.h"

#include "core/Packet.h"
#include "core/PropertyText.h"

void PropertyEnum::netSerializeProperty(Packet& packet) { packet.doPackedIntIn(*field, 0, count - 1); }

std::u16string PropertyEnum::toString() const { return formatString(u"%d", *field); }

void PropertyEnum::fromString(const std::u16string& text)
{
    int32_t value = 0;
    // Refused text leaves the field unchanged.
    if (PropertyText::scanInt(text, value) && value >= 0 && value < count) {
        *field = value;
    }
}
