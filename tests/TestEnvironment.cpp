#include <cstdlib>

// Every test program runs headless and silent unless the caller chose otherwise: real OpenGL through
// SDL's offscreen driver, and OpenAL's null output.
namespace {
const bool headlessEnvironment = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();
}  // namespace
