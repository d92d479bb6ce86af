/*
 * Registers the chicken saucer's editor class with EditorEnemy as its base.
 */
#include "level/EditorEnemyUfoSaucerChicken.h"

VYR_REGISTER(EditorEnemyUfoSaucerChicken, EditorEnemy);
