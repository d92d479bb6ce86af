#pragma once
#include <cstdint>

#include "appdata/GameIds.h"

class RuntimeClass;
class Wave;

// Which wave pattern plays at each of the campaign's waves (planet x 10 + wave in planet, `campaign` in GameIds.h),
// with the variant it gets there: a pattern that returns later in the campaign gets a different variant each time.
class WaveTable {
public:
    static constexpr int32_t kWaves = campaign::kWaves;

    struct Entry {
        const char16_t* className;
        int32_t variant;
    };

    // The entry of a wave index, which must lie in 0..kWaves - 1.
    static const Entry& entry(int32_t wave);
    // The class that plays the wave: the forced class when one is set, else the entry's class.
    static const RuntimeClass* classFor(int32_t wave);
    // Builds the wave of the index on this peer: made, registered, given its variant and post-replicated.
    static Wave* createWave(int32_t wave);

    // When set, every wave is made of this class (a test's own wave).
    static const RuntimeClass* forcedClass;
};
