/*
 * Registers the array property base as an abstract class under Property.
 */
#include "core/PropertyArrayBase.h"

VYR_REGISTER_ABSTRACT(PropertyArrayBase, Property);
