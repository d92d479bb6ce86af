#include <cstdlib>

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
}  // namespace
