/*
 * Registers the coop boss under EditorEnemy; the template between them holds no registration.
 */
#include "level/EditorEnemyBossCoop.h"

VYR_REGISTER(EditorEnemyBossCoop, EditorEnemy);
