/*
 * Registers the class under EditorNavCommand, as the EditorNavHold template declares no class
 * record.
 */
#include "level/EditorNavStatic.h"

VYR_REGISTER(EditorNavStatic, EditorNavCommand);
