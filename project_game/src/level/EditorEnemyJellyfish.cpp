/*
 * Registers the jellyfish under EditorEnemy; EditorEnemyKind does its spawning.
 */
#include "level/EditorEnemyJellyfish.h"

VYR_REGISTER(EditorEnemyJellyfish, EditorEnemy);
