#pragma once
#include <array>
#include <cstdint>
#include <string>

// What the session asks the HUD and the background to show: the four message lines, the starfield (style,
// background layer, speed and hyperspace mode) and the camera shake. The HUD and the
// background read it every frame; the session's calls write it on every peer that shows the game.
struct SessionLook {
    struct Message {
        std::u16string text;
        double seconds = 0;
        // Counts the texts put on the line, so a reader sees a repeated text as new.
        int32_t serial = 0;
    };
    // Lines 1, 2 and 3 in the centre, then the hint line.
    static constexpr size_t kLines = 4;

    // The slot of a message line number, or -1 for an unknown line.
    static int32_t slotOf(int32_t line)
    {
        switch (line) {
        case 1: case 2: case 3: return line - 1;
        case 9: return 3;
        default: return -1;
        }
    }

    std::array<Message, kLines> messages;
    int32_t starfieldStyle = 0;
    int32_t backgroundLayer = 1;
    float starfieldSpeed = 0;
    bool hyperspace = false;
    float shakeAmplitude = 0;
    float shakeSeconds = 0;
};
