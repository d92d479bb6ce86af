/*
 * Each apply marks the moved object again, whatever the time.
 */
#include "objects/NavRemoveOwner.h"

#include "objects/NavHostRemoval.h"

VYR_REGISTER(NavRemoveOwner, NavCommand);

void NavRemoveOwner::apply(double, double) { removeNavigatedObject(*this); }
