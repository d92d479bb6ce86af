// A crash and the next start: the crash files stay and the crash report is the first screen offered.
#include "ProgramFixture.h"

namespace {

TEST_F(ProgramTest, TheStartAfterACrashOffersTheCrashReport)
{
    ASSERT_EQ(WEXITSTATUS(run({"--frames", "10", "--console-command", "crash"})), 255);
    ASSERT_TRUE(std::filesystem::exists(userFolder() / "crash.ZVKGrimtidedemo.log"));
    const int status = run({"--frames", "300", "--fixed-step", "0.02"});
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(log().find("> Oops! The game ended unexpectedly last time."), std::string::npos) << log();
    // The network wizard was never completed here, so the files wait for the next start.
    EXPECT_TRUE(std::filesystem::exists(userFolder() / "crash.ZVKGrimtidedemo.log"));
}

}  // namespace
