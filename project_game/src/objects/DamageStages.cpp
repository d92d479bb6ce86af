/*
 * Finds a damage stage by testing health thresholds from the most damaged stage towards the least.
 */
#include "objects/DamageStages.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"

int32_t damageStageOf(int32_t health, int32_t maxHealth, int32_t stages)
{
    const int32_t classprop_numDamageStages = stages;
    // Has to come before the division below, which cannot take 0 stages.
    VYR_CHECK(classprop_numDamageStages > 0);
    const int32_t step = maxHealth / stages;
    // With maxHealth 100 and 3 stages the step is 33: health 34 gives stage 2, 67 gives stage 1
    // and 68 gives 0.
    for (int32_t i = stages - 1; i > 0; --i) {
        if (health <= maxHealth - i * step) {
            return i;
        }
    }
    return 0;
}
