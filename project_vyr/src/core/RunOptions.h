#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DatagramEmulation.h"

// Our own command-line flags for tests, benchmarks and headless runs. They change nothing in the game's
// rules but through the test commands of the test hooks.
struct RunOptions {
    bool help = false;              // print the flags and exit
    bool headless = false;          // assume window focus, no message boxes, drivers that need no display
    bool drawOnlyShots = false;     // with headless: only the frames a screenshot is taken of are drawn
    bool testHooks = false;         // the debug console takes the test commands and the log follows waves,
                                    // bosses, stories and where levels are read from
    int64_t frames = -1;            // quit cleanly after this many frames (-1: run until the player quits)
    std::u16string userDir;         // user data base folder
    std::u16string dataDir;         // folder of the data and the static configuration
    double fixedStep = 0;           // > 0: every frame advances engine time by exactly this many seconds and the
                                    // engine's generator starts from a fixed seed
    double mostSpeed = 0;           // > 0 with a fixed step: engine time runs at most this many times as fast
                                    // as real time
    std::u16string paceWith;        // file through which programs side by side keep pace with each other,
    int64_t paceFrom = 0;           // from this frame on
    int64_t awaitedRequests = 0;    // with a fixed step: the web service requests still to come (the run's first
                                    // ones) that hold the frame that starts them until they end
    int32_t probePort = -1;         // >= 0: the UDP port the network wizard's test holds instead of the game's own
    std::u16string inputScript;     // input played by frame number from this file
    int32_t startWave = -1;         // >= 0: the session this machine hosts starts at this wave (0..119)
    std::optional<DatagramEmulation> netEmulation;  // every socket sends as over a bad network
    // Back buffers written as BMP files after the listed frames are drawn (frame numbers count from 1).
    struct Screenshot {
        int64_t frame;
        std::u16string fileName;
    };
    std::vector<Screenshot> screenshots;
    // Files that list the texts drawn in the listed frames with their rectangles on the screen.
    std::vector<Screenshot> textPlacements;
    // Files that list the objects drawn in the listed frames with their places on the screen.
    std::vector<Screenshot> pictureLists;
    // Debug console commands run after the listed frames are drawn, in the order given (frame numbers from 1).
    struct ConsoleCommand {
        int64_t frame;
        std::u16string text;
    };
    std::vector<ConsoleCommand> consoleCommands;
    // Frames after which the program stops itself until it is continued (frame numbers from 1).
    std::vector<int64_t> holds;
};

RunOptions& runOptions();

extern const char* const kRunOptionsHelp;

// Takes our own flags out of the arguments (argv[0] is skipped); every other argument is a game parameter.
// False with an error text when a flag lacks its value or a value does not read.
bool parseCommandLine(int argc, const char* const* argv, RunOptions& options,
                      std::vector<std::u16string>& gameParameters, std::string& error);
