// Every boss of the campaign is beaten by a scripted player in a whole-program run started at its wave: the
// debug console makes the ship invulnerable, and strong only after the boss's first approach, as a player who gains
// a strong weapon late fights it; the ship shoots the boss until the wave ends and the next one begins (after the
// last boss, the campaign ends). The ship boss leaves a wreck: after the first two meetings it announces on screen
// that the ship retreats; the last meeting's wreck blows up without a word.
#include <regex>

#include "DebugFight.h"
#include "ShownTexts.h"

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

// What the beaten boss leaves behind.
enum class Wreck { none, retreating, final };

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
    Wreck wreck = Wreck::none;
};

void PrintTo(const Fight& fight, std::ostream* out) { *out << fight.boss << " at wave " << fight.wave; }

const Fight kFights[] = {
    {"HenterpriseA", 9, kBelow, 20, 1890, 2765, "Wave 10 begins: ", Wreck::retreating},
    {"SpecialForces", 19, kBelow, 4, 1910, 4215, "Wave 20 begins: "},
    {"SpecialNeeds", 29, kBelow, 20, 1740, 4340, "Wave 30 begins: "},
    {"Jellyfish", 39, kLeft, 20, 1790, 2690, "Wave 40 begins: "},
    {"Henperor", 49, kBelow, 20, 1940, 4240, "Wave 50 begins: "},
    {"Cave", 59, kLeft, 100, 2140, 4390, "Wave 60 begins: "},
    {"HenterpriseB", 69, kBelow, 20, 1940, 4400, "Wave 70 begins: ", Wreck::retreating},
    {"Ice", 79, kLeft, 20, 2190, 3290, "Wave 80 begins: "},
    {"SpecialBoth", 89, kBelow, 4, 1940, 3690, "Wave 90 begins: "},
    {"Crab", 99, kBelow, 20, 1840, 2640, "Wave 100 begins: "},
    {"Coop", 109, kAbove, 20, 1840, 2690, "Wave 110 begins: "},
    {"HenterpriseC", 119, kBelow, 20, 2090, 4000, "Finalizing game.", Wreck::final},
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

    // Where a wreck is left, the texts drawn are listed every 25 frames (a second) from the arming on: a message
    // stands three seconds.
    static constexpr int kListedEvery = 25;
    std::filesystem::path listing(int frame) const { return folder.path / ("texts-" + std::to_string(frame) + ".txt"); }
    std::vector<int> listedFrames(const Fight& fight) const
    {
        std::vector<int> frames;
        for (int frame = kArmedLateAt; fight.wreck != Wreck::none && frame < fight.frames; frame += kListedEvery) {
            frames.push_back(frame);
        }
        return frames;
    }
    std::vector<std::string> listingArguments(const Fight& fight) const
    {
        std::vector<std::string> more;
        for (int frame : listedFrames(fight)) {
            more.insert(more.end(), {"--text-rects-at", std::to_string(frame), listing(frame).string()});
        }
        return more;
    }

    // The frames whose listing shows the retreat: "Success!" on message line 2 above the retreat on line 3.
    std::vector<int> framesShowingTheRetreat(const Fight& fight) const
    {
        std::vector<int> frames;
        for (int frame : listedFrames(fight)) {
            const ShownText* success = nullptr;
            const ShownText* retreat = nullptr;
            const std::vector<ShownText> texts = shownTexts(listing(frame));
            for (const ShownText& text : texts) {
                if (text.text == "Success!") {
                    success = &text;
                } else if (text.text == "The Henterprise is retreating!") {
                    retreat = &text;
                }
            }
            if (success && retreat && success->middle() > retreat->middle()) {
                frames.push_back(frame);
            }
        }
        return frames;
    }
};

TEST_P(BossFight, TheShipShootsTheBossDownAndTheGameGoesOn)
{
    const Fight& fight = GetParam();
    configure();
    const std::vector<std::string> ring = {"god"};
    const std::vector<std::string> armed = {"damage " + std::to_string(fight.damage), "weapon 10 20"};
    const std::string prefix = std::string("boss-") + fight.boss;
    std::vector<std::string> more = startAt(fight.wave, ring, armed);
    const std::vector<std::string> listings = listingArguments(fight);
    more.insert(more.end(), listings.begin(), listings.end());
    const int status = runScript(fightScript(fight), fight.frames, prefix, {fight.shot}, "0.04", more);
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
    if (fight.wreck != Wreck::none) {
        EXPECT_EQ(framesShowingTheRetreat(fight).empty(), fight.wreck == Wreck::final)
            << "the retreating wreck announces the retreat, the final wreck does not";
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, BossFight, ::testing::ValuesIn(kFights),
                         [](const auto& info) { return std::string(info.param.boss); });

}  // namespace
