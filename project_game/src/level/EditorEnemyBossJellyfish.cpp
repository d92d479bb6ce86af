/*
 * Registers the jellyfish boss under EditorEnemy, its nearest base that declares VYR_CLASS.
 */
#include "level/EditorEnemyBossJellyfish.h"

VYR_REGISTER(EditorEnemyBossJellyfish, EditorEnemy);
