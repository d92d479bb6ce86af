// Two copies of the program on one machine play an internet game set up by the README's commands alone: the master
// server on its port, the web service with no options, each copy in a user folder of its own and otherwise with
// every default, and the network test in each. They run in a network namespace of their own, so that the fixed
// ports clash with no other run.
#include "InternetGameRun.h"
#include "NetworkNamespace.h"

namespace {

// The players choose the internet game open to everyone.
class OneMachineInternetGame : public InternetGamePlayers {
protected:
    OneMachineInternetGame() { road = kIntoAnOpenInternetGame; }

    // The command with its arguments, run inside the namespace.
    std::vector<std::string> inside(const std::vector<std::string>& command) const
    {
        std::vector<std::string> args = network.launcher();
        args.insert(args.end(), command.begin(), command.end());
        return args;
    }

    NetworkNamespace network;
};

}  // namespace

TEST_F(OneMachineInternetGame, TwoCopiesMeetThroughTheMasterServerTheWebServiceNamesByDefault)
{
    if (!network.ready) {
        GTEST_SKIP() << network.reason;
    }
    const std::vector<std::string> launcher = inside({MasterProgram::builtProgram(), "--port", "27900"});
    MasterProgram master(launcher[0], std::vector<std::string>(launcher.begin() + 1, launcher.end()));
    ASSERT_EQ(master.port(), 27900) << master.log;
    WebServiceProcess service(WebServiceProcess::Defaults{}, network.launcher());
    ASSERT_EQ(service.port(), 8642) << service.log();

    // The host runs until the test ends it; the joiner starts once the host waits at the master server.
    constexpr int kJoinerFrames = 1500 + kWizardLastSteps;
    constexpr int kJoinerFirstShot = 700 + kWizardLastSteps;
    const pid_t host =
        startIn(folder.path, machineArguments(folder.path, "Ava", 250, kInGameFrom, 20000), network.launcher());
    ASSERT_TRUE(waitForLine(host, folder.path, "ContextNetManager::onStateChange(): State=2")) << log();
    const int joinerStatus = finish(
        startIn(joinerFolder.path, machineArguments(joinerFolder.path, "Bea", 550, kJoinerFirstShot, kJoinerFrames),
                network.launcher()));
    EXPECT_TRUE(WIFEXITED(joinerStatus) && WEXITSTATUS(joinerStatus) == 0) << logIn(joinerFolder.path);
    kill(host, SIGKILL);
    finish(host);

    EXPECT_NE(master.readUntil("event=match").find("event=match host="), std::string::npos) << master.log;
    const std::string game = "Starting net manager for gametype 3, bFriendsGame=0";
    expectInOrder(log(), {game, "> Matched with: 127.0.0.1:", "State=3", "Player 'Bea' joined.", "State=7"});
    expectInOrder(logIn(joinerFolder.path), {game, "> Matched with: 127.0.0.1:", "State=4", "State=7"});
    const auto onJoiner =
        latestBothShips(joinerFolder.path, kJoinerFirstShot, kJoinerFrames, "one-machine-internet-joiner");
    EXPECT_TRUE(onJoiner) << "the joiner's screen shows both ships";
}
