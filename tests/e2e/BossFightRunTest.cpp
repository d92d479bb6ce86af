// Every boss of the campaign is beaten by a scripted player in a whole-program run started at its wave: the
// debug console makes the ship invulnerable and strong, and the ship shoots the boss until the wave ends and the
// next one begins (after the last boss, the campaign ends).
#include <regex>

#include "GameScript.h"
#include "ProgramFixture.h"

namespace {

// Where the ship sways while it fights: between two pointer positions (virtual screen, origin bottom left), on the
// side of the screen its weapon fires away from. Out in space and in the earth level it fires up or down; in the
// other levels the camera flies sideways there and the ship fires to the right.
struct Sway {
    int x1, y1, x2, y2;
};
constexpr Sway kBelow{340, 90, 460, 90};
constexpr Sway kLeft{120, 180, 120, 330};
constexpr Sway kAbove{340, 420, 460, 420};

struct Fight {
    const char* boss;
    int wave;
    Sway sway;
    // How many times its damage each hit of the ship deals: enough for a fight of seconds, little enough for the
    // boss to come into view (the special bosses are hit while they are still coming down). The cave boss stands
    // where few shots reach it.
    int damage;
    // The picture of this frame (0.04 s each) shows the fight; the run ends after `frames`.
    int shot;
    int frames;
    // The log line that follows the boss wave's end.
    const char* next;
};

void PrintTo(const Fight& fight, std::ostream* out) { *out << fight.boss << " at wave " << fight.wave; }

const Fight kFights[] = {
    {"HenterpriseA", 9, kBelow, 20, 600, 1475, "Wave 10 begins: "},
    {"SpecialForces", 19, kBelow, 4, 620, 1425, "Wave 20 begins: "},
    {"SpecialNeeds", 29, kBelow, 20, 650, 1550, "Wave 30 begins: "},
    {"Jellyfish", 39, kLeft, 20, 500, 1400, "Wave 40 begins: "},
    {"Henperor", 49, kBelow, 20, 650, 1450, "Wave 50 begins: "},
    {"Cave", 59, kLeft, 100, 850, 1600, "Wave 60 begins: "},
    {"HenterpriseB", 69, kBelow, 20, 650, 1550, "Wave 70 begins: "},
    {"Ice", 79, kLeft, 20, 900, 1700, "Wave 80 begins: "},
    {"SpecialBoth", 89, kBelow, 4, 650, 2000, "Wave 90 begins: "},
    {"Crab", 99, kBelow, 20, 550, 1350, "Wave 100 begins: "},
    {"Coop", 109, kAbove, 20, 550, 1400, "Wave 110 begins: "},
    {"HenterpriseC", 119, kBelow, 20, 800, 1350, "Finalizing game."},
};

// Given once the ship is in the game (fire brings it in at frame 200): a ring for the whole run, the rapid-fire
// weapon at level 20 and the fight's damage factor.
constexpr int kCommandsAt = 210;

class BossFight : public ProgramTest, public ::testing::WithParamInterface<Fight> {
protected:
    // The user configuration unlocks the debug features (the console among them) and asks for the smallest
    // window they allow, which keeps the drawing cheap.
    void configure()
    {
        std::filesystem::create_directories(userFolder());
        writeFile(userFolder() / "ZVKGrimtidedemo.cfg",
                  "[Vyr]\r\ndebugCode=52903\r\n[VyrGraphics]\r\nvideoModeWidth=320\r\nvideoModeHeight=240\r\n"
                  "bFullScreen=No\r\n");
    }

    // Fire is held from frame 200 and let go for two frames in every twenty, which skips the scenes of the next
    // chapter's story; the pointer leads the ship from one end of its sway to the other and back.
    static std::string fightScript(const Fight& fight)
    {
        Script script;
        script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory);
        script.key(200, kSpace, true);
        for (int frame = 220; frame < fight.frames; frame += 20) {
            script.key(frame, kSpace, false).key(frame + 2, kSpace, true);
        }
        const Sway& s = fight.sway;
        std::ostringstream moves;
        for (int frame = kCommandsAt; frame < fight.frames; frame += 30) {
            moves << frame << " move " << s.x1 << " " << s.y1 << "\n"
                  << frame + 15 << " move " << s.x2 << " " << s.y2 << "\n";
        }
        return script.raw(moves.str()).str();
    }
};

TEST_P(BossFight, TheShipShootsTheBossDownAndTheGameGoesOn)
{
    const Fight& fight = GetParam();
    configure();
    std::vector<std::string> more = {"--start-wave", std::to_string(fight.wave)};
    const std::string commands[] = {"god", "weapon 10 20", "damage " + std::to_string(fight.damage)};
    for (const std::string& command : commands) {
        more.insert(more.end(), {"--console-command-at", std::to_string(kCommandsAt), command});
    }
    const std::string prefix = std::string("boss-") + fight.boss;
    const int status = runScript(fightScript(fight), fight.frames, prefix, {fight.shot}, "0.04", more);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::string text = log();
    for (const std::string& command : commands) {
        EXPECT_NE(text.find("> " + command + ": 1 players."), std::string::npos) << command;
    }
    const std::string wave = std::to_string(fight.wave);
    expectInOrder(text,
                  {"Wave " + wave + " begins: ", "Boss beaten: Boss", "Wave " + wave + " complete: ", fight.next});
    // One line for each boss beaten (the wave of both special bosses has two), written by the side that shows it.
    const std::regex beaten("Boss beaten: \\w+\\.");
    for (auto line = std::sregex_iterator(text.begin(), text.end(), beaten); line != std::sregex_iterator(); ++line) {
        EXPECT_EQ(countOccurrences(text, line->str()), 1u) << line->str();
    }
    std::smatch complete;
    ASSERT_TRUE(std::regex_search(text, complete, std::regex("Wave " + wave + " complete: (\\d+) of")));
    EXPECT_GE(std::stoi(complete[1]), 1) << "the boss was shot down";
    EXPECT_TRUE(showsAPicture(readFile(screenshot(prefix, fight.shot))));
}

INSTANTIATE_TEST_SUITE_P(Campaign, BossFight, ::testing::ValuesIn(kFights),
                         [](const auto& info) { return std::string(info.param.boss); });

}  // namespace
