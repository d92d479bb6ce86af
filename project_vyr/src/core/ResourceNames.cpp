/*
 * Holds one shared pair of functions, empty until someone installs them.
 */
#include "core/ResourceNames.h"

ResourceNames& resourceNames()
{
    static ResourceNames names;
    return names;
}
