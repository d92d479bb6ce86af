// Two copies of the program play a network game through short waves of the first planet, the ships invulnerable and
// strong through the host's debug console: each machine's log holds every line a game writes of those waves, however
// many of them pass in a minute, the host's of its own game and the joiner's of what its host sent.
#include <algorithm>
#include <cmath>
#include <fstream>

#include "InternetGameRun.h"

namespace {

// The waves each log is read for: waves of the first planet that strong ships clear in well under half a minute
// each, so that more of their lines come in a minute than lines of a fault.
constexpr int kFirstWave = 2;
constexpr int kWaves = 3;
constexpr double kStep = 0.02;

class NetworkWaves : public InternetGameRun {
protected:
    // Starts a machine whose player `name` enters the keyword game, fires (letting go for two frames in every twenty)
    // and sweeps the pointer (which its ship follows) over the screen, clicking now and then (a click moves the
    // opening story on); the debug features are unlocked. `more` are further arguments.
    pid_t startPlayer(const std::filesystem::path& base, const std::string& name, int frames,
                      const std::vector<std::string>& more = {})
    {
        useWebService(base, service->port());
        std::ofstream(userFolderIn(base) / "ZVKGrimtidedemo.cfg", std::ios::app) << "[Vyr]\r\ndebugCode=52903\r\n";
        Script script;
        script.raw(roadToFlyMission(name) + kIntoAKeywordGame).fireHeld(kInGameFrom, frames);
        for (int frame = kInGameFrom; frame < frames; frame += 4) {
            const double t = frame * kStep;
            const int x = int(400 + 370 * std::sin(0.9 * t));
            const int y = int(240 + 215 * std::sin(0.23 * t + 1));
            script.raw(std::to_string(frame) + (frame % 100 == 0 ? " click " : " move ") + std::to_string(x) + " " +
                       std::to_string(y) + "\n");
        }
        std::vector<std::string> arguments = sideBySide(kTalksFrom);
        arguments.insert(arguments.end(), more.begin(), more.end());
        return startIn(base, scriptArguments(script.str(), frames, name, {}, std::to_string(kStep), arguments));
    }

    // Console commands that give every ship of the game a machine hosts the invulnerability ring and the strongest
    // weapon, now and then, so that a ship that came in later has them too (on a joining machine they find no ship).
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

    // The lines a game writes of kWaves waves from `first` on, in their order.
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
    // Both machines enter the keyword game together, so that the one the master server makes the joiner is in the
    // game before its first wave; the host's game starts at kFirstWave, and its console makes the ships strong.
    std::vector<std::string> arguments = strongShips(kFrames);
    arguments.insert(arguments.end(), {"--start-wave", std::to_string(kFirstWave)});
    const pid_t first = startPlayer(folder.path, "Ava", kFrames, arguments);
    const pid_t second = startPlayer(joinerFolder.path, "Bea", kFrames, arguments);
    // The next wave's beginning comes after every line of the waves before it, on both sides of the game.
    const std::string last = "Wave " + std::to_string(kFirstWave + kWaves) + " begins: ";
    const bool played = waitForLine(first, folder.path, last) && waitForLine(second, joinerFolder.path, last);
    for (const pid_t machine : {first, second}) {
        kill(machine, SIGKILL);
        finish(machine);
    }
    EXPECT_TRUE(played);
    const std::string texts[] = {log(), logIn(joinerFolder.path)};
    for (const std::string& text : texts) {
        expectInOrder(text, waveLines(kFirstWave));
    }
    const auto hosts = std::ranges::count_if(texts, [](const std::string& text) {
        return text.find("Creating SERVER host...") != std::string::npos;
    });
    EXPECT_EQ(hosts, 1) << "one machine hosts, the other joins";
    EXPECT_TRUE(texts[0].find("> god: 2 players.") != std::string::npos ||
                texts[1].find("> god: 2 players.") != std::string::npos);
}
