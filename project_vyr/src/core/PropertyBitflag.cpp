/*
 * Registers the flag property, whose carrying and text come from PropertyInt.
 */
#include "core/PropertyBitflag.h"

VYR_REGISTER_ABSTRACT(PropertyBitflag, PropertyInt);
