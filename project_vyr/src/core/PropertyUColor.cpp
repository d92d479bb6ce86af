#include "core/PropertyUColor.h"

// Registered beside PropertyDWORD rather than under it: a colour is not a kind of plain number.
VYR_REGISTER_ABSTRACT(PropertyUColor, Property);
