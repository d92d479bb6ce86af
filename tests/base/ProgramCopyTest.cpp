// A test program copied away from the build, as a fuzz target is to run from a folder of its own, still finds the
// data the build wrote: here a copy of this program runs a test of a hosted game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/TempFolder.h"

namespace {

TEST(ProgramCopy, ACopyElsewhereFindsTheDataOfTheBuild)
{
    TempFolder folder;
    const std::filesystem::path copy = folder.path / "copied";
    std::filesystem::copy_file("/proc/self/exe", copy);
    const std::filesystem::path log = folder.path / "log.txt";
    const std::string command =
        copy.string() + " --gtest_filter=HostileGame.RandomBytesInEveryFormLeaveTheClientRunning --gtest_brief=1 >" +
        log.string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << readFile(log);
}

}  // namespace
