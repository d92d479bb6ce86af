/*
 * Registers the chick saucer's editor class with EditorEnemy as its base.
 */
#include "level/EditorEnemyUfoSaucerChick.h"

VYR_REGISTER(EditorEnemyUfoSaucerChick, EditorEnemy);
