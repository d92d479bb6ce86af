// The heads-up display's gauges as a player sees them in a whole-program run: each stands whole in the window, and
// what it shows moves with the reading it stands for.
#include "DebugFight.h"
#include "SavedProfiles.h"
#include "appdata/GameIds.h"

namespace {

// The rows of a 24-bit BMP in which the colour test picks a pixel within the columns `left` to `right` (shares of
// the width): how tall a standing gauge is drawn there.
template <class Pick>
int rowsWithInk(const std::string& bmp, Pick pick, double left, double right)
{
    const int32_t height = static_cast<uint8_t>(bmp[22]) | static_cast<uint8_t>(bmp[23]) << 8;
    int rows = 0;
    for (int32_t row = 0; row < height; ++row) {
        const double top = static_cast<double>(row) / height;
        rows += countIn(bmp, pick, left, right, top, top + 1.0 / height) > 0 ? 1 : 0;
    }
    return rows;
}

// The destruction meter's fill, orange red.
bool meterFill(int r, int g, int b) { return r > 170 && g > 40 && g < 140 && b < 110; }

class HudGaugeRun : public DebugFight {
protected:
    // Once in, the ship flies low, and its shots cross the screen through the chicks.
    static inline const std::string kShipLow = "205 move 400 110\n";

    // A pilot who owns the Destruction Meter and has it on, in the 800 x 480 window.
    void leavePilotWithTheMeter()
    {
        turnOnDebugFeaturesAtFullSize();
        leavePilot(folder.path, u"Ava", [](ProfileData& pilot) {
            pilot.unlockablePurchased[unlockables::kDestructionMeter] = 1;
            pilot.unlockableSwitch[unlockables::kDestructionMeter] = 1;
        });
    }

    // Into the first wave as fireHeldUntil does, for a pilot who has a name: no name is asked for.
    static std::string namedPilotFiringUntil(int frames)
    {
        Script script;
        script.raw("10 tap 57\n20 tap 57\n60 move 400 190\n62 click 400 190\n80 move 400 339\n82 click 400 339\n" +
                   kNextAt100And120 + kPointerAside + kSkipTheStory + kShipLow);
        script.fireHeld(200, frames);
        return script.str();
    }
};

// The one player's meter stands 10 units in from the screen's left edge and fills upwards with the damage the player deals each
// second: before the first chicks come it shows next to nothing, while they are shot down it rises to a good part
// of the screen's height.
TEST_F(HudGaugeRun, TheDestructionMeterRisesWithTheDamageDealt)
{
    leavePilotWithTheMeter();
    const std::vector<std::string> commands = {"god", "weapon 0 10", "damage 50"};
    constexpr int kQuiet = 300;
    std::vector<int> shots = {kQuiet};
    for (int frame = 480; frame <= 800; frame += 10) {
        shots.push_back(frame);
    }
    const int status =
        runScript(namedPilotFiringUntil(shots.back()), shots.back() + 1, "meter", shots, "0.04", startAt(0, commands));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log();
    expectCommandsTaken(commands);

    // The left-most 30 pixels of the 800: the meter and nothing of the HUD's corners.
    const auto inkOf = [&](int frame) {
        return rowsWithInk(readFile(screenshot("meter", frame)), meterFill, 0, 0.0375);
    };
    EXPECT_LT(inkOf(kQuiet), 20) << "with no damage dealt the meter stands nearly empty";
    int highest = 0;
    for (size_t k = 1; k < shots.size(); ++k) {
        highest = std::max(highest, inkOf(shots[k]));
    }
    EXPECT_GE(highest, 60) << "shooting chicks down fills the meter over a good part of its height";
}

}  // namespace
