/*
 * Defines the shared pointer to the current directory, null at start.
 */
#include "core/ObjectDirectory.h"

ObjectDirectory* ObjectDirectory::current = nullptr;
