// Three copies of the program play a local-network game: the first hosts, the two others find it by broadcast; on
// a plain loopback and with every socket sending as over a bad network.
// They run in a network namespace of their own whose only link is the loopback, so the broadcasts reach them and
// nothing leaves the machine, and the fixed local-network port clashes with no other run.
#include "GameScript.h"
#include "NetworkNamespace.h"
#include "ProgramFixture.h"

namespace {

// From the fly-mission screen: the local-network row, the network wizard (NEXT runs the test, where a full screen
// switches to a window at a first NEXT; the test fails, as no service answers in the namespace; NEXT still goes on, and
// the wizard's last steps end it at the career hub), the local-network row chosen again and NEXT into the net manager.
const std::string kIntoALocalNetworkGame =
    "95 move 199 239\n97 click 199 239\n100 move 705 39\n102 click 705 39\n130 click 705 39\n138 click 705 39\n"
    "260 click 705 39\n" +
    throughTheWizardsLastSteps(262) +
    laterBy(kWizardLastSteps, intoTheGameTypeAgain(275, 239) + "330 move 705 39\n332 click 705 39\n");

// The parameter is the emulation every machine's sockets send through (none when empty).
class LocalNetworkGameRun : public ProgramTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Starts a machine whose player `name` enters the local-network game, then holds fire. The web service setting
    // names a closed loopback port, so the wizard's test fails at once.
    pid_t startMachine(const std::filesystem::path& base, const std::string& name, int frames)
    {
        useWebService(base, 1);
        Script script;
        script.raw(roadToFlyMission(name) + kIntoALocalNetworkGame).key(kInGameFrom, kSpace, true);
        std::vector<std::string> more = sideBySide();
        if (!GetParam().empty()) {
            more.insert(more.end(), {"--net-emulation", GetParam()});
        }
        return startIn(base, scriptArguments(script.str(), frames, name, {}, "0.02", more), network.launcher());
    }

    NetworkNamespace network;
    TempFolder secondFolder;
    TempFolder thirdFolder;
};

}  // namespace

TEST_P(LocalNetworkGameRun, TwoMachinesFindTheHostByBroadcastAndAllThreePlay)
{
    if (!network.ready) {
        GTEST_SKIP() << network.reason;
    }
    // The host runs until the test ends it; the others start once it hosts and play a fixed number of frames.
    const pid_t host = startMachine(folder.path, "Ava", 20000);
    ASSERT_TRUE(waitForLine(host, folder.path, "ContextNetManager::onStateChange(): State=3")) << log();
    constexpr int kJoinerFrames = 1000 + kWizardLastSteps;
    const pid_t second = startMachine(secondFolder.path, "Bea", kJoinerFrames);
    const pid_t third = startMachine(thirdFolder.path, "Cyd", kJoinerFrames);
    for (const auto& [joiner, base] : {std::pair{second, secondFolder.path}, std::pair{third, thirdFolder.path}}) {
        const int status = finish(joiner);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << logIn(base);
    }
    kill(host, SIGKILL);
    finish(host);

    const std::string game = "Starting net manager for gametype 2, bFriendsGame=0, bDoNotMatch=0";
    const std::string text = log();
    expectInOrder(text, {game, "Client::start |   Connecting to 255.255.255.255:", "Creating SERVER host...", "State=3",
                         "Player 'Ava' joined.", "State=7"});
    // Each machine is told what it waits for: the host for the others to connect, then each machine's own
    // client joins the game.
    expectInOrder(text, {"State=3", "> Waiting for the other players to connect...", "State=5", "> Joining the game...",
                         "State=6", "> Connecting to the game...", "State=7"});
    // The host's session holds all three players.
    for (const char* joined : {"Player 'Bea' joined.", "Player 'Cyd' joined."}) {
        EXPECT_NE(text.find(joined), std::string::npos) << joined;
    }
    for (const auto& joiner : {secondFolder.path, thirdFolder.path}) {
        const std::string joinerLog = logIn(joiner);
        expectInOrder(joinerLog, {game, "> Joining the game...", "Client::start |   Connecting to 255.255.255.255:",
                                  "> Connecting to the game...", "State=7"});
        EXPECT_EQ(joinerLog.find("> Waiting for the other players"), std::string::npos) << "a joiner hosts nothing";
        EXPECT_EQ(joinerLog.find("Creating SERVER host..."), std::string::npos) << "a joiner found the host";
    }
    if (!GetParam().empty()) {
        for (const auto& machine : {folder.path, secondFolder.path, thirdFolder.path}) {
            EXPECT_NE(logIn(machine).find("Emulating a bad network on sending: loss 0.100"), std::string::npos);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Network, LocalNetworkGameRun,
                         ::testing::Values(std::string(),
                                           std::string("loss=0.1,latency=60,jitter=20,duplicate=0.02,reorder=0.02")),
                         [](const auto& info) { return info.param.empty() ? "Plain" : "LossLatencyAndDisorder"; });
