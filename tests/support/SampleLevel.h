#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class EditorLevel;

// A small level built in code: a rail of four nodes (plain, wave 0, wave 1, plain) at y = 240, a trigger at rail
// distance 1000 that spawns a delay group of three chicks moved by a navigator (a delay, then a hold) and a safe
// zone, a collision circle and one scenery object on each layer. Every object has its own editor identity.
struct SampleLevel {
    static constexpr float kNodeX[4] = {-400, 400, 1200, 2000};
    static constexpr float kRailY = 240;
    static constexpr float kTriggerDistance = 1000;
    static constexpr int32_t kTriggerUID = 10;
    static constexpr int32_t kGroupUID = 20;
    static constexpr int32_t kChickUID = 21;
    static constexpr int32_t kNavigatorUID = 22;
    static constexpr int32_t kZoneUID = 40;
    static constexpr int32_t kInstances = 3;

    // Camera speed and acceleration of every node.
    static EditorLevel* build(float cameraSpeed = 100, float cameraAcceleration = 400);
    // The built level as a level file.
    static std::vector<uint8_t> file();
    // Mounts an archive (written at `archive`) that holds the bytes under the level file name, as the game's
    // level archive holds its levels.
    static void mountAs(const std::u16string& levelFileName, const std::vector<uint8_t>& bytes,
                        const std::filesystem::path& archive);
};
