#pragma once
#include <array>
#include <cstdint>

class ProfileData;
struct SpaceshipCustomizationData;

// A ship's paint as the visual applies it: twelve 32-bit words. Words 0 and 1 the hull and cockpit colours,
// 2, 4 and 6 the fuselage, pods and wing patterns, 3, 5 and 7 their paint colours, 8 and 9 the exhaust
// colours, 10 and 11 the specular colour.
struct PlayerPaint {
    std::array<uint32_t, 12> words{};

    // From a profile's customisation: the paint colours take the intensity's alpha, the specular level
    // becomes a white of three quarters of its level's alpha.
    static PlayerPaint fromProfile(const SpaceshipCustomizationData& customization);
    // The profile's rare paint, when one is switched on, else its own customisation.
    static PlayerPaint ofProfile(const ProfileData& profile);
    // The three rare paint jobs.
    static PlayerPaint black();
    static PlayerPaint white();
    static PlayerPaint gold();

    // Alpha of the paint colours for an intensity of 0..4: 32 to 255.
    static int32_t intensityAlpha(int32_t paintIntensity);
};
