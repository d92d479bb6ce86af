#include "core/PropertyEnumBase.h"

VYR_REGISTER_ABSTRACT(PropertyEnumBase, Property);
