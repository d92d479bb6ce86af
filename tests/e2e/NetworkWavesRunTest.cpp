// Two copies of the program play a network game through the first planet's short waves, the ships invulnerable and
// strong through the host's debug console: each machine's log holds every line a game writes of those waves, however
// many of them pass in a minute, the host's of its own game and the joiner's of what its host sent.
#include <cmath>
#include <regex>

#include "InternetGameRun.h"

namespace {

// The waves each log is read for, from the first that begins once the joiner is in.
constexpr int kWaves = 6;

class NetworkWaves : public InternetGameRun {
protected:
    // Starts a machine whose player `name` enters the keyword game, holds fire and sweeps the pointer (which its ship
    // follows) over the screen, clicking now and then (a click moves the opening story on); the debug features are
    // unlocked. `more` are further arguments.
    pid_t startPlayer(const std::filesystem::path& base, const std::string& name, int frames,
                      const std::vector<std::string>& more = {})
    {
        useWebService(base, service->port());
        std::ofstream(userFolderIn(base) / "ZVKGrimtidedemo.cfg", std::ios::app) << "[Vyr]\r\ndebugCode=52903\r\n";
        Script script;
        script.raw(roadToFlyMission(name) + kIntoAKeywordGame).key(kInGameFrom, kSpace, true);
        for (int frame = kInGameFrom; frame < frames; frame += 4) {
            const double t = frame * 0.02;
            const int x = int(400 + 300 * std::sin(0.9 * t));
            const int y = int(240 + 180 * std::sin(0.23 * t + 1));
            script.raw(std::to_string(frame) + (frame % 100 == 0 ? " click " : " move ") + std::to_string(x) + " " +
                       std::to_string(y) + "\n");
        }
        std::vector<std::string> arguments = kSideBySide;
        arguments.insert(arguments.end(), more.begin(), more.end());
        return startIn(base, scriptArguments(script.str(), frames, name, {}, "0.02", arguments));
    }

    // The host gives every ship in the game the invulnerability ring and the strongest weapon, now and then, so
    // that the joiner's ship has them too once it is in.
    static std::vector<std::string> strongShips(int frames)
    {
        std::vector<std::string> commands;
        for (int frame = kInGameFrom + 100; frame < frames; frame += 500) {
            for (const char* command : {"god", "weapon 8 20"}) {
                commands.insert(commands.end(), {"--console-command-at", std::to_string(frame), command});
            }
        }
        return commands;
    }

    // The lines a game writes of the waves from `first` on, in their order.
    static std::vector<std::string> waveLines(int first)
    {
        std::vector<std::string> lines;
        for (int wave = first; wave < first + kWaves; ++wave) {
            lines.push_back("Wave " + std::to_string(wave) + " begins: ");
            lines.push_back("Wave " + std::to_string(wave) + " complete: ");
            lines.push_back("Wave is now " + std::to_string(wave + 1) + "\r\n");
        }
        return lines;
    }
};

}  // namespace

TEST_F(NetworkWaves, EachMachineLogsEveryLineOfTheWavesItPlays)
{
    constexpr int kFrames = 20000;
    const pid_t host = startPlayer(folder.path, "Ava", kFrames, strongShips(kFrames));
    ASSERT_TRUE(waitForLine(host, folder.path, "ContextNetManager::onStateChange(): State=2")) << log();
    const pid_t joiner = startPlayer(joinerFolder.path, "Bea", kFrames);
    ASSERT_TRUE(waitForLine(joiner, joinerFolder.path, " begins: ")) << logIn(joinerFolder.path);
    std::smatch begun;
    const std::string joinerStart = logIn(joinerFolder.path);
    ASSERT_TRUE(std::regex_search(joinerStart, begun, std::regex("Wave (\\d+) begins: ")));
    const int first = std::stoi(begun[1]);
    const std::string last = "Wave is now " + std::to_string(first + kWaves) + "\r\n";
    const bool hostPlayed = waitForLine(host, folder.path, last);
    const bool joinerPlayed = waitForLine(joiner, joinerFolder.path, last);
    for (const pid_t machine : {host, joiner}) {
        kill(machine, SIGKILL);
        finish(machine);
    }
    EXPECT_TRUE(hostPlayed && joinerPlayed) << "from wave " << first;
    expectInOrder(log(), waveLines(first));
    expectInOrder(logIn(joinerFolder.path), waveLines(first));
    EXPECT_NE(log().find("> god: 2 players."), std::string::npos);
}
