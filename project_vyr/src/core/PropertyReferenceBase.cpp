/*
 * Keeps a pointer field and its ObjectLink in step.
 */
#include "core/PropertyReferenceBase.h"

VYR_REGISTER_ABSTRACT(PropertyReferenceBase, PropertyPointer);

bool PropertyReferenceBase::setPointer(VyrBase* object)
{
    if (!PropertyPointer::setPointer(object)) {
        return false;
    }
    // The field is stored first, so a refused object never reaches the link.
    if (link && link->target != object) {
        link->set(object);
    }
    return true;
}

VyrBase* PropertyReferenceBase::getPointer() const { return link ? link->get() : PropertyPointer::getPointer(); }
