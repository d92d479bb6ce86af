// A stronger grade of a player's shot looks stronger: the neutron gun's first two levels fire one shot each from
// the nose, of the first grade and of the second, and the second is drawn the larger.
#include "DebugFight.h"

namespace {

// The green of the neutron gun's bolts.
bool neutronGreen(int r, int g, int b) { return g > 150 && g > r + 60 && g > b + 60; }

class ShotGradeRun : public DebugFight {
protected:
    // The green ink above the ship (which flies low, its ring round it) over the frames from 300 to 480, before
    // the first chicks come down, with the neutron gun at the level.
    size_t neutronInkAtLevel(int level)
    {
        turnOnDebugFeaturesAtFullSize();
        const std::vector<std::string> commands = {"god", "weapon 1 " + std::to_string(level)};
        std::vector<int> shots;
        for (int frame = 300; frame <= 480; frame += 10) {
            shots.push_back(frame);
        }
        const std::string prefix = "neutron-" + std::to_string(level);
        const std::string script = fireHeldUntil(shots.back()).raw("205 move 400 110\n").str();
        const int status = runScript(script, shots.back() + 1, prefix, shots, "0.04", startAt(0, commands));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
        expectCommandsTaken(commands);
        size_t ink = 0;
        for (int frame : shots) {
            ink += countIn(readFile(screenshot(prefix, frame)), neutronGreen, 0, 1, 0, 0.5);
        }
        return ink;
    }
};

TEST_F(ShotGradeRun, TheNeutronGunsSecondGradeIsDrawnLargerThanItsFirst)
{
    const size_t first = neutronInkAtLevel(0);
    std::filesystem::remove_all(folder.path / "Quorvane");
    const size_t second = neutronInkAtLevel(1);
    EXPECT_GT(first, 0u) << "the first grade's bolts are seen";
    EXPECT_GT(second, first * 3 / 2) << "first grade " << first << ", second grade " << second;
}

}  // namespace
