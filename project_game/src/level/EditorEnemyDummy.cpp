/*
 * Registers the dummy under EditorEnemy; EditorEnemyKind supplies its spawn step.
 */
#include "level/EditorEnemyDummy.h"

VYR_REGISTER(EditorEnemyDummy, EditorEnemy);
