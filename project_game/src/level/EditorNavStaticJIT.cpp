/*
 * Registered directly under EditorNavCommand; all behaviour comes from the EditorNavHold template.
 */
#include "level/EditorNavStaticJIT.h"

VYR_REGISTER(EditorNavStaticJIT, EditorNavCommand);
