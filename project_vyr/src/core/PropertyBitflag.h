#pragma once
#include "core/PropertyInt.h"

// An int holding bit flags; its label table is kept for the editor but read by none of its operations.
class PropertyBitflag : public PropertyInt {
    VYR_CLASS(PropertyBitflag)
public:
    PropertyBitflag(std::u16string name, int32_t flags, int32_t* field, const char16_t* const* labels)
        : PropertyInt(std::move(name), flags, field), labels(labels)
    {
    }

    const char16_t* const* labels;
};
