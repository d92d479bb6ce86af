#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

// Every test program runs headless and silent unless the caller chose otherwise: real OpenGL through
// SDL's offscreen driver, and OpenAL's null output. Text is drawn with the fonts the set-up installs and no
// others, so that pictures of text do not change with the fonts a machine has (the programs a test starts
// inherit the setting).
namespace {
const bool headlessEnvironment = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("FONTCONFIG_FILE", VYR_TEST_SOURCE_DIR "/tests/fonts/fonts.conf", 0);
    return true;
}();

// A player's own files (the user folder below $XDG_DATA_HOME or ~/.local/share) are neither read nor written: the
// process has a home folder of its own, made empty at its start and removed at its end, and the programs it starts
// inherit it. The libraries' caches (compiled shaders, fonts) go to one folder that every test program shares, so
// that they still serve from run to run without writing into the player's home.
TempFolder* ownHome = nullptr;
pid_t ownHomeMaker = 0;
const bool homeOfItsOwn = [] {
    ownHome = new TempFolder;
    if (ownHome->path.empty()) {
        std::perror("no home folder of its own for the test program");
        std::exit(1);
    }
    const auto sharedCache = std::filesystem::temp_directory_path() / ("vyr-test-cache-" + std::to_string(getuid()));
    setenv("XDG_CACHE_HOME", sharedCache.c_str(), 1);
    setenv("HOME", ownHome->path.c_str(), 1);
    setenv("XDG_DATA_HOME", (ownHome->path / ".local" / "share").c_str(), 1);
    // Only the process that made the folder removes it: a child forked from it (a death test) leaves it be.
    ownHomeMaker = getpid();
    std::atexit([] {
        if (getpid() == ownHomeMaker) {
            delete ownHome;
        }
    });
    return true;
}();
}  // namespace
