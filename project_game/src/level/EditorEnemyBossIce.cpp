/*
 * Registers the ice boss under EditorEnemy, passing over the EditorEnemyKind template between
 * them.
 */
#include "level/EditorEnemyBossIce.h"

VYR_REGISTER(EditorEnemyBossIce, EditorEnemy);
