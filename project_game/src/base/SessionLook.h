#pragma once
#include <array>
#include <cstdint>
#include <string>

// The texts the session has put on the four message lines, on every peer (a world without the heads-up display
// keeps them too); the heads-up display shows them with their times.
struct SessionLook {
    struct Message {
        std::u16string text;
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
};
