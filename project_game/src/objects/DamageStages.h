#pragma once
#include <cstdint>

// The damage stage of a health value: the full health is cut into `stages` equal steps (integer division)
// and the stage is the largest i in 0..stages-1 with health <= maxHealth - i x step, or 0 when there is
// none. Fatal "classprop_numDamageStages > 0" for fewer than one stage.
int32_t damageStageOf(int32_t health, int32_t maxHealth, int32_t stages);
