#pragma once
#include <cstdint>

#include "core/V3.h"

class EditorLevel;

// A small level of the objects the planets' level-bound enemies belong to, built in code: a crystal, a
// submarine, a cave plant in the front layer growing 200 up along a path, a tentacle along a straight path 512 long
// with a reference picture 512 wide, an ice-rock source over a path, a thunder path, a trigger that spawns both, and a terrain strip (its top
// 400 below the level's origin) that objects collide with, a bending plant in the rear layer and the vase polyp that
// convulses it. Each object has its own editor identity.
struct PlanetLevel {
    static constexpr int32_t kCrystalUID = 60;
    static constexpr int32_t kSubmarineUID = 61;
    static constexpr int32_t kPlantUID = 62;
    static constexpr int32_t kTentacleUID = 63;
    static constexpr int32_t kIceRockUID = 64;
    static constexpr int32_t kThunderUID = 65;
    static constexpr int32_t kTerrainUID = 66;
    // Spawns the ice-rock source and the thunder.
    static constexpr int32_t kTriggerUID = 67;
    static constexpr int32_t kBendingPlantUID = 68;
    // Three convulsions of intensity 0.75 at rate 0.5, the first after 0.5 s, then 1 s apart.
    static constexpr int32_t kPolypUID = 69;
    static constexpr float kTentacleLength = 512;
    static constexpr float kTerrainTop = -400;
    static constexpr float kPlantScale = 2.0f;
    static constexpr uint32_t kFruitColour = 0xFF20C040;
    static constexpr uint32_t kCrystalColour = 0xFF80C0FF;
    static inline const V3 kCrystalAt{120, 40, 0};
    static inline const V3 kPlantAt{300, 100, 0};
    static inline const V3 kPolypAt{-200, 50, 0};

    // The reference picture of the tentacle: a sheet "tentacleTest" whose frame is 512 x 64, registered by the
    // caller's test resources; the other pictures come from the data set.
    static EditorLevel* build();
};
