#include <gtest/gtest.h>

#include "core/EngineFixture.h"
#include "core/ErrorManager.h"
#include "core/LogGate.h"
#include "core/Logger.h"

using ErrorManagerTest = EngineFixture;

// A fatal error ends the program once: its lines are written even while the lines of a peer's message are held back,
// by a gate or by the bound of all peers' lines outside the gates that let them through.
TEST_F(ErrorManagerTest, TheLinesOfAFatalErrorPassAGateThatRefusesEveryLine)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    start();
    EXPECT_EXIT(
        {
            const LogGate bounded(nullptr, [](std::u16string_view, bool) { return false; });
            const LogGate open(nullptr);
            VYR_LOG_AS(u"Peer", u"held back by the bound");
            const LogGate closed([](std::u16string_view, bool) { return false; });
            VYR_LOG_AS(u"Peer", u"held back");
            vyr->pErrorManager->error(u"Error: the world is gone");
        },
        testing::ExitedWithCode(255), "the world is gone");
    const std::string text = log();
    EXPECT_EQ(text.find("held back"), std::string::npos) << text;
    EXPECT_NE(text.find("ErrorManager::error(): Error: the world is gone"), std::string::npos) << text;
    EXPECT_NE(text.find("ErrorManager::error(): Forced exit."), std::string::npos) << text;
}
