#pragma once
#include <cstdint>

#include "appdata/Stats.h"

// The paint job of a profile's ship: twelve 32-bit words (ARGB colours and small pattern indices).
struct SpaceshipCustomizationData {
    static constexpr size_t kSize = 48;

    uint32_t hullColor = 0xFF8A8883;
    uint32_t cockpitColor = 0xFFD4B176;
    int32_t fuselagePattern = 1;  // 0 none, 1..4
    uint32_t fuselageColor = 0xFF49B334;
    int32_t podsPattern = 0;  // 0 none, 1..3
    uint32_t podsColor = 0xFF49B334;
    int32_t wingPattern = 2;  // 0 none, 1..4
    uint32_t wingColor = 0xFF49B334;
    uint32_t exhaustColor1 = 0xFF408040;
    uint32_t exhaustColor2 = 0xFF7FFF7F;
    int32_t specularLevel = 2;   // 0..4
    int32_t paintIntensity = 3;  // 0..4

    // Every word zero, as in an unused profile slot.
    void clear();
    void load(const ProfileRecord& record, size_t at);
    void store(ProfileRecord& record, size_t at) const;
    // The pattern indices and levels choose textures and tables: a value from a file is kept in range.
    void sanitize();
};
