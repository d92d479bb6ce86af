/*
 * Registers the embedded object property; its header forwards carrying to the object.
 */
#include "core/PropertySubObject.h"

VYR_REGISTER_ABSTRACT(PropertySubObject, Property);
