#pragma once
#include <filesystem>
#include <span>
#include <string_view>

#include "appdata/Global.h"

// The game's global object for tests: profiles and configuration in the test's user folder, no start-up screens.
// A test that loads no fonts runs its sessions without their display, background and overlays.
class TestGlobal : public Global {
public:
    void onStartup() override {}
    bool drawsSessions() const override { return fontSmall != nullptr; }
};

// The folder of the running test program, where the build wrote the generated data; a program copied elsewhere
// (a fuzz target run from a folder of its own) finds the data in the folder the build wrote it to.
inline std::filesystem::path testProgramDirectory()
{
    const std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return std::filesystem::exists(own / "ZVKGrimtidedemo.dat") ? own : std::filesystem::path(VYR_TEST_BIN_DIR);
}
// Makes the global object with its resource holder and declares the named images, sounds and streams from the
// data archive the build made beside the test program, as the game finds it beside itself in `programFolder`.
void declareTestResources(const std::filesystem::path& programFolder, std::span<const std::u16string_view> names);
// Declares more of the data archive's resources once declareTestResources has made the global object.
void declareArchiveResources(std::span<const std::u16string_view> names);
// Declares every image, sound, stream and sound group of the data archive.
void declareAllArchiveResources();
// Deletes the global object made by declareTestResources.
void dropTestGlobal();
