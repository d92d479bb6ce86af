// Two copies of the program meet by keyword through the master server and play the first wave together, on a
// plain loopback and with every socket sending as over a bad network.
#include "InternetGameRun.h"

namespace {

class InternetGameUnderEmulation : public InternetGameRun, public ::testing::WithParamInterface<std::string> {
protected:
    // The further arguments of every machine: the emulation flag when the case has one.
    std::vector<std::string> emulation() const
    {
        return GetParam().empty() ? std::vector<std::string>{}
                                  : std::vector<std::string>{"--net-emulation", GetParam()};
    }
};

}  // namespace

TEST_P(InternetGameUnderEmulation, TwoMachinesMeetByKeywordAndSeeTheSameShips)
{
    smallWindow = false;
    // The host runs until the test ends it; it waits at the master server for the joiner, which starts once the
    // host has registered and plays a fixed number of frames.
    constexpr int kHostFrames = 20000;
    constexpr int kJoinerFrames = 1500 + kWizardLastSteps;
    constexpr int kJoinerFirstShot = 700 + kWizardLastSteps;
    const pid_t host = startMachine(folder.path, "Ava", 250, kInGameFrom, kHostFrames, emulation());
    ASSERT_TRUE(waitForLine(host, folder.path, "ContextNetManager::onStateChange(): State=2")) << log();
    const int joinerStatus =
        finish(startMachine(joinerFolder.path, "Bea", 550, kJoinerFirstShot, kJoinerFrames, emulation()));
    EXPECT_TRUE(WIFEXITED(joinerStatus) && WEXITSTATUS(joinerStatus) == 0) << logIn(joinerFolder.path);
    kill(host, SIGKILL);
    finish(host);

    EXPECT_NE(master.readUntil("event=match").find("event=match host="), std::string::npos) << master.log;
    const std::string game = "Starting net manager for gametype 3, bFriendsGame=1, bDoNotMatch=0";
    expectInOrder(log(), {game, "State=2", "> Matched with: 127.0.0.1:", "State=3", "Player 'Bea' joined.",
                          "Player 'Ava' joined.", "State=7"});
    const std::string joinerLog = logIn(joinerFolder.path);
    // The players' join lines can come just before or just after the joiner's game state.
    expectInOrder(joinerLog, {game, "State=2", "> Matched with: 127.0.0.1:", "State=4", "State=7"});
    expectInOrder(joinerLog, {"State=4", "> Player 'Ava' joined."});
    EXPECT_EQ(joinerLog.find("Disconnected from server."), std::string::npos) << joinerLog << "\n" << log();

    const int hostShots = latestShot(folder.path, kInGameFrom);
    // Each player keeps a ship on their own side of the screen (the host left, the joiner right); both screens
    // show both ships at the same places, as far as the pointer's motion lets them differ.
    const std::string kept = GetParam().empty() ? "internet" : "internet-emulated";
    const auto onHost = latestBothShips(folder.path, kInGameFrom, hostShots, kept + "-host");
    const auto onJoiner = latestBothShips(joinerFolder.path, kJoinerFirstShot, kJoinerFrames, kept + "-joiner");
    ASSERT_TRUE(onHost && onJoiner) << "both screens show both ships";
    constexpr double kShipsApart = 300;
    constexpr double kSamePlace = 20;
    EXPECT_GT(onHost->second - onHost->first, kShipsApart);
    EXPECT_NEAR(onHost->first, onJoiner->first, kSamePlace);
    EXPECT_NEAR(onHost->second, onJoiner->second, kSamePlace);
    if (!GetParam().empty()) {
        for (const std::string& machine : {log(), logIn(joinerFolder.path)}) {
            EXPECT_NE(machine.find("Emulating a bad network on sending: loss 0.100"), std::string::npos);
        }
    }
}

// The guest opens the pause menu and quits the game from it; the host, left alone, stays paused with the menu up.
TEST_F(InternetGameRun, AGuestWhoQuitsFromThePauseMenuIsOnTheStoppedScreenAndTheHostStaysPaused)
{
    smallWindow = false;
    constexpr int kQuitAt = kInGameFrom + 300;
    constexpr int kPaused = kQuitAt + 25;
    constexpr int kAfter = kQuitAt + 150;
    constexpr int kHostFrames = 20000;
    // The host lists its texts every hundred frames.
    const auto hostTexts = [&](int frame) { return folder.path / ("host-" + std::to_string(frame) + ".txt"); };
    std::vector<std::string> listed;
    for (int frame = kInGameFrom; frame <= kHostFrames; frame += kFrameStep) {
        listed.insert(listed.end(), {"--text-rects-at", std::to_string(frame), hostTexts(frame).string()});
    }
    const pid_t host = startMachine(folder.path, "Ava", 250, kInGameFrom, kHostFrames, listed);
    ASSERT_TRUE(waitForLine(host, folder.path, "ContextNetManager::onStateChange(): State=2")) << log();
    const std::filesystem::path texts = joinerFolder.path / "after-quit.txt";
    const int joinerStatus =
        finish(startMachine(joinerFolder.path, "Bea", 550, kAfter, kAfter + 1,
                            {"--text-rects-at", std::to_string(kAfter), texts.string(), "--screenshot-at",
                             std::to_string(kPaused), shotIn(joinerFolder.path, kPaused).string()},
                            kQuitAt));
    EXPECT_TRUE(WIFEXITED(joinerStatus) && WEXITSTATUS(joinerStatus) == 0) << logIn(joinerFolder.path);
    ASSERT_TRUE(waitForLine(host, folder.path, "Player 'Bea' left.")) << log();
    // Texts the host lists from two hundred frames on, once the next list after them is written.
    int settled = kInGameFrom;
    while (std::filesystem::exists(hostTexts(settled + kFrameStep))) {
        settled += kFrameStep;
    }
    settled += 2 * kFrameStep;
    const bool hostListed = waitForFile(hostTexts(settled + kFrameStep));
    kill(host, SIGKILL);
    finish(host);
    ASSERT_TRUE(hostListed) << log();
    const std::string onHost = readFile(hostTexts(settled));
    for (const char* shown : {"Paused", "Resume game", "Quit game"}) {
        EXPECT_NE(onHost.find(shown), std::string::npos) << shown << "\n" << onHost;
    }
    const std::string joinerLog = logIn(joinerFolder.path);
    expectInOrder(joinerLog, {"State=7", "> User requested exit.", "State=8"});
    std::filesystem::create_directories(artefacts());
    for (const int shot : {kPaused, kAfter}) {
        std::filesystem::copy_file(shotIn(joinerFolder.path, shot), screenshot("guest-quit", shot),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The host's pointer, which its ship follows on the left, stands where the pause menu's panel is, and is drawn
    // over it with the host's name, so that the guest sees where the host points.
    const auto light = [](int r, int g, int b) { return r > 170 && g > 170 && b > 170; };
    EXPECT_GE(countIn(readFile(shotIn(joinerFolder.path, kPaused)), light, 0.28, 0.36, 0.2, 0.4), 10u)
        << "the other player's pointer is not drawn over the pause menu";
    // The net manager's stopped screen says why the game ended and offers to try again.
    const std::string drawn = readFile(texts);
    for (const char* shown : {"User requested exit.", "Stop.", "Try again"}) {
        EXPECT_NE(drawn.find(shown), std::string::npos) << shown << "\n" << drawn;
    }
}

INSTANTIATE_TEST_SUITE_P(Network, InternetGameUnderEmulation,
                         ::testing::Values(std::string(), std::string("loss=0.1,latency=80,jitter=20")),
                         [](const auto& info) { return info.param.empty() ? "Plain" : "LossAndLatency"; });
