// Every wave of the campaign ends by play: a scripted player started at a planet's first wave, invulnerable and
// strong through the debug console, plays the planet's ten waves from their starts to their ends within a bound of
// game time. The ship fires along its heading (up, down or sideways as the planet's flight goes) and its swarm
// missiles seek what lies ahead, so the pointer sweeps the whole area the ship flies in and every enemy that waits
// somewhere in reach is met.
#include <cmath>

#include "DebugFight.h"

namespace {

// The bound: ten waves (a boss among them) and the flights between them in 30000 frames of 0.04 s, twenty minutes
// of game time; most planets take a third of that, the slowest two thirds.
constexpr int kFrames = 30000;

class EveryWave : public DebugFight, public ::testing::WithParamInterface<int> {
protected:
    // The pointer (virtual screen, origin bottom left) runs a figure over the whole screen, moved every fourth
    // frame: across and back in 7 s, up and down in 27 s, so that over half a minute it passes near every point.
    static std::string sweepScript()
    {
        std::ostringstream moves;
        for (int frame = kCommandsAt; frame < kFrames; frame += 4) {
            const double t = frame * 0.04;
            moves << frame << " move " << int(400 + 370 * std::sin(0.9 * t)) << " "
                  << int(240 + 215 * std::sin(0.23 * t + 1)) << "\n";
        }
        return fireHeldUntil(kFrames).raw(moves.str()).str();
    }
};
TEST_P(EveryWave, ThePlanetsTenWavesEachEndByPlay)
{
    const int planet = GetParam();
    const int first = planet * 10;
    configure();
    const std::vector<std::string> commands = {"god", "damage 50", "weapon 8 20"};
    const pid_t pid = start(scriptArguments(sweepScript(), kFrames, "waves-" + std::to_string(planet), {}, "0.04",
                                            startAt(first, commands)));
    // The run stops once the planet's last wave has ended; the frame limit ends one that stalls.
    const std::string last = "Wave " + std::to_string(first + 9) + " complete: ";
    const bool ended = waitForLine(pid, folder.path, last);
    kill(pid, SIGKILL);
    finish(pid);

    std::vector<std::string> lines;
    for (int wave = first; wave < first + 10; ++wave) {
        lines.push_back("Wave " + std::to_string(wave) + " begins: ");
        lines.push_back("Wave " + std::to_string(wave) + " complete: ");
    }
    expectInOrder(log(), lines);
    EXPECT_TRUE(ended);
    expectCommandsTaken(commands);
}

// As a player fights: the ship keeps the gun it starts with for the first minute and gets the strong weapon only
// then, when the enemies have come to rest where they wait. One wave of each planet is fought so, a different one
// on each (wave p of planet p, counting from 0 and wrapping: 0, 11, 22 ... 99, 100, 111): each ends by play.
TEST_P(EveryWave, ItsWaveOnTheDiagonalEndsWhenTheStrongWeaponComesAMinuteLate)
{
    const int planet = GetParam();
    const int wave = planet * 10 + planet % 10;
    configure();
    const std::vector<std::string> ring = {"god"};
    const std::vector<std::string> armed = {"damage 50", "weapon 8 20"};
    const pid_t pid = start(scriptArguments(sweepScript(), kFrames, "late-" + std::to_string(wave), {}, "0.04",
                                            startAt(wave, ring, armed)));
    const bool ended = waitForLine(pid, folder.path, "Wave " + std::to_string(wave) + " complete: ");
    kill(pid, SIGKILL);
    finish(pid);
    // A wave that runs out by itself may end before the weapon comes.
    EXPECT_TRUE(ended) << "wave " << wave;
    expectCommandsTaken(ring);
}

// The water planet's seventh wave, started by itself in a window asked for at 4:3 (320 x 240), ends by play within
// the bound (it takes about half) for a ship with its first gun alone, which hits only what lies ahead of it along
// the flight: every heavy and block comes to rest where the sweeping ship lines up behind it, none at the edge it
// fires from, in the corner under the score panel.
TEST_F(EveryWave, TheWaterPlanetsSeventhWaveEndsByPlayInA4To3Window)
{
    constexpr int kWave = 36;
    constexpr int kBound = 3000;
    configure();
    const std::vector<std::string> commands = {"god", "damage 3"};
    const pid_t pid = start(scriptArguments(sweepScript(), kBound, "wave-36", {}, "0.04", startAt(kWave, commands)));
    const bool ended = waitForLine(pid, folder.path, "Wave " + std::to_string(kWave) + " complete: ");
    kill(pid, SIGKILL);
    finish(pid);
    EXPECT_TRUE(ended) << log();
    expectCommandsTaken(commands);
}

INSTANTIATE_TEST_SUITE_P(Campaign, EveryWave, ::testing::Range(0, 12),
                         [](const auto& info) { return "Planet" + std::to_string(info.param); });

}  // namespace
