/*
 * Registers the scuba chick under EditorEnemy, the parent above the EditorEnemyKind template.
 */
#include "level/EditorEnemyChickScuba.h"

VYR_REGISTER(EditorEnemyChickScuba, EditorEnemy);
