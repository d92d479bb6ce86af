/*
 * Each builder allocates a property over the caller's field and appends it as the container's last
 * member, so the order of the calls is the order in which the values travel. Only the field's
 * address is kept, so the field must stay alive while the property is used.
 */
#include "core/PropertyBuilders.h"

#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDWORD.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"

void addPropertyInt(PropertyContainer& c, std::u16string name, int32_t* field)
{
    c.append(new PropertyInt(std::move(name), 0, field));
}

void addPropertyBool(PropertyContainer& c, std::u16string name, bool* field)
{
    c.append(new PropertyBool(std::move(name), 0, field));
}

void addPropertyDWORD(PropertyContainer& c, std::u16string name, uint32_t* field)
{
    c.append(new PropertyDWORD(std::move(name), 0, field));
}

void addPropertyFloat(PropertyContainer& c, std::u16string name, float* field)
{
    c.append(new PropertyFloat(std::move(name), PROPERTY_FLOAT16, field));
}

void addPropertyFloat32(PropertyContainer& c, std::u16string name, float* field)
{
    // Without PROPERTY_FLOAT16, PropertyFloat::carry sends the full 32 bits.
    c.append(new PropertyFloat(std::move(name), 0, field));
}

void addPropertyDouble(PropertyContainer& c, std::u16string name, double* field)
{
    c.append(new PropertyDouble(std::move(name), PROPERTY_FLOAT16, field));
}
