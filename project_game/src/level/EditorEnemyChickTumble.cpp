/*
 * Registers the tumbling chick under EditorEnemy rather than under the plain chick.
 */
#include "level/EditorEnemyChickTumble.h"

VYR_REGISTER(EditorEnemyChickTumble, EditorEnemy);
