/*
 * Carries a bool through doBool and displays it as a word, because toString gives a control
 * character.
 */
#include "core/PropertyBool.h"

#include "core/Packet.h"

VYR_REGISTER_ABSTRACT(PropertyBool, Property);

void PropertyBool::netSerializeProperty(Packet& packet) { packet.doBool(*field); }

std::u16string PropertyBool::toDisplayString() const
{
    return formatString(u"%s:%s", name, *field ? u"true" : u"false");
}
