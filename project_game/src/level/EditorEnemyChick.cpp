/*
 * Registers the chick under EditorEnemy; its spawning comes from the EditorEnemyKind template.
 */
#include "level/EditorEnemyChick.h"

VYR_REGISTER(EditorEnemyChick, EditorEnemy);
