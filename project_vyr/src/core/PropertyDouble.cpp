/*
 * Carries a double through PropertyFloat's coder by way of a temporary float.
 */
#include "core/PropertyDouble.h"

#include "core/PropertyFloat.h"
#include "core/PropertyText.h"

VYR_REGISTER_ABSTRACT(PropertyDouble, Property);

void PropertyDouble::netSerializeProperty(Packet& packet)
{
    // The narrowed value is stored back even when writing: 16777217 becomes 16777216 in the
    // sender's field too.
    float narrowed = static_cast<float>(*field);
    PropertyFloat::carry(packet, flags, narrowed);
    *field = narrowed;
}

std::u16string PropertyDouble::toString() const { return PropertyText::fromFloat(*field); }
void PropertyDouble::fromString(const std::u16string& text) { PropertyText::scanDouble(text, *field); }
