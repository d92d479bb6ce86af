#pragma once
#include <cstdint>
#include <string>

// Our own command-line flags for tests, benchmarks and headless runs. They change nothing in the game's rules.
struct RunOptions {
    bool headless = false;       // assume window focus, no message boxes, drivers that need no display
    int64_t frames = -1;         // quit cleanly after this many frames (-1: run until the player quits)
    std::u16string userDir;      // user data base folder
    std::u16string dataDir;      // folder of the data and the static configuration
};

RunOptions& runOptions();
