// Every boss of the campaign is beaten by a scripted player in a whole-program run started at its wave: the
// debug console makes the ship invulnerable, and strong only after the boss's first approach, as a player who gains
// a strong weapon late fights it; the ship shoots the boss until the wave ends and the next one begins (after the
// last boss, the campaign ends).
#include <regex>

#include "DebugFight.h"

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
    {"HenterpriseA", 9, kBelow, 20, 1890, 2765, "Wave 10 begins: "},
    {"SpecialForces", 19, kBelow, 4, 1910, 4215, "Wave 20 begins: "},
    {"SpecialNeeds", 29, kBelow, 20, 1740, 4340, "Wave 30 begins: "},
    {"Jellyfish", 39, kLeft, 20, 1790, 2690, "Wave 40 begins: "},
    {"Henperor", 49, kBelow, 20, 1940, 4240, "Wave 50 begins: "},
    {"Cave", 59, kLeft, 100, 2140, 4390, "Wave 60 begins: "},
    {"HenterpriseB", 69, kBelow, 20, 1940, 4400, "Wave 70 begins: "},
    {"Ice", 79, kLeft, 20, 2190, 3290, "Wave 80 begins: "},
    {"SpecialBoth", 89, kBelow, 4, 1940, 3690, "Wave 90 begins: "},
    {"Crab", 99, kBelow, 20, 1840, 2640, "Wave 100 begins: "},
    {"Coop", 109, kAbove, 20, 1840, 2690, "Wave 110 begins: "},
    {"HenterpriseC", 119, kBelow, 20, 2090, 4000, "Finalizing game."},
};

// Given at frame 210: a ring for the whole run; a minute later, once the boss has made its first approach: the
// fight's damage factor, then the rapid-fire weapon at level 20 (whose bullets, launched after the factor, carry
// it).
class BossFight : public DebugFight, public ::testing::WithParamInterface<Fight> {
protected:
    // The pointer leads the ship from one end of its sway to the other and back.
    static std::string fightScript(const Fight& fight)
    {
        Script script = fireHeldUntil(fight.frames);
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
    const std::vector<std::string> ring = {"god"};
    const std::vector<std::string> armed = {"damage " + std::to_string(fight.damage), "weapon 10 20"};
    const std::string prefix = std::string("boss-") + fight.boss;
    const int status =
        runScript(fightScript(fight), fight.frames, prefix, {fight.shot}, "0.04", startAt(fight.wave, ring, armed));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    expectCommandsTaken(ring);
    expectCommandsTaken(armed);
    const std::string text = log();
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
