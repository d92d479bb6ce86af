#pragma once
#include <cstdint>

// How an enemy fires on its own: a burst after a first wait, then again after a pause drawn between the least
// and the most interval; the shots of a burst come the spacing apart and carry the attack parameter. A least
// interval of 0 or less means it does not fire on its own.
struct EnemyAutofireSettings {
    double attackIntervalMin = 0;
    double attackIntervalMax = 0;
    double firstAttackDelay = 0;
    int32_t shotsPerBurst = 1;
    double burstSpacing = 0;
    int32_t attackParameter = 0;
};
