/*
 * Registers the cave boss with EditorEnemy as its parent, since EditorEnemyKind declares no
 * VYR_CLASS.
 */
#include "level/EditorEnemyBossCave.h"

VYR_REGISTER(EditorEnemyBossCave, EditorEnemy);
