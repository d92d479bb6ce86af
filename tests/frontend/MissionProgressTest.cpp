/*
 * Builds the mission progress overview from records set on the client's game controller and checks
 * the labels and sprites it is made of. Each test writes to the controller, calls build, then
 * finds labels by their x position and reads them from the top down, so a row is known by its
 * place in a column. Building also writes: it enters the starting weapon in the current tally. A
 * test that needs the earlier state therefore copies it first.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "appdata/GameIds.h"
#include "base/MissionTally.h"
#include "core/ResourceManager.h"
#include "frontend/ContextMissionProgress.h"
#include "language/GameTexts.h"
#include "language/TextIds.h"
#include "media/Language.h"
#include "media/Texture.h"
#include "media/VyrGraphics.h"
#include "support/GameFixture.h"
#include "widgets/TextLabel.h"

namespace {

using Progress = ContextMissionProgress;

// A hosted game with the program's data: the overview is built on the client from its copy of the session.
class MissionProgress : public GameFixture {
protected:
    // The data flag is set before the base SetUp runs, and the game is started after it, when the
    // fixture stands.
    void SetUp() override
    {
        withProgramData = true;
        GameFixture::SetUp();
        startGame(1);
    }

    // The client's own controller. The tests change its tally, planet and difficulty before build,
    // and the screen shows what they wrote.
    GameController& seen() { return controllerOf(client()); }

    // The screen is constructed inside onClient, and the lambda fills a local by reference. The
    // test owns the result, so it is destroyed at the end of its scope.
    std::unique_ptr<Progress> build()
    {
        std::unique_ptr<Progress> screen;
        onClient([&] { screen = std::make_unique<Progress>(false); });
        return screen;
    }

    // The screen's labels whose reading start is at x, from the top down.
    static std::vector<const TextLabel*> column(const Progress& screen, float x)
    {
        std::vector<const TextLabel*> found;
        for (BasicLink* child = screen.firstChild; child; child = child->next) {
            // Children that are not labels give null here and are skipped. The x is compared
            // exactly, so the column positions must be the very values the screen computes; turned
            // labels at the same x are left out.
            const auto* label = dynamic_cast<const TextLabel*>(static_cast<VyrBase*>(child));
            if (label && label->position.x == x && label->rotation.z == 0) {
                found.push_back(label);
            }
        }
        // Greater y is higher on the screen. Labels of equal height keep the order in which they
        // are linked.
        std::stable_sort(found.begin(), found.end(),
                         [](const TextLabel* a, const TextLabel* b) { return a->position.y > b->position.y; });
        return found;
    }

    // The first label whose whole text matches, or null when there is none.
    static const TextLabel* withText(const Progress& screen, const std::u16string& text)
    {
        for (BasicLink* child = screen.firstChild; child; child = child->next) {
            const auto* label = dynamic_cast<const TextLabel*>(static_cast<VyrBase*>(child));
            if (label && label->text == text) {
                return label;
            }
        }
        return nullptr;
    }

    float halfWidth() const { return static_cast<float>(vyr->pVyrGraphics->virtualWidth / 2); }
    // The rows of the artifacts (the top four of the middle column) and of the weapons and bonuses.
    static constexpr float kMiddleColumn = -73;
    // With a virtual width of 640, for example, half is 320 and the column starts at 132 - 320 -
    // 60 = -248. The bonuses then start at 320 - 132 - 60 = 128.
    float weaponsColumn() const { return 132 - halfWidth() - 60; }
    float bonusesColumn() const { return halfWidth() - 132 - 60; }
};

}  // namespace

TEST_F(MissionProgress, AtTheStartNothingIsFoundButTheStartingWeapon)
{
    // A copy, not a reference, because build changes this tally.
    const MissionTally before = seen().tallyCurrent;
    std::unique_ptr<Progress> screen = build();
    EXPECT_TRUE(withText(*screen, u"0.00%"));
    const std::vector<const TextLabel*> middle = column(*screen, kMiddleColumn);
    ASSERT_EQ(middle.size(), 8u) << "four artifacts and four satellites";
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(middle[i]->text, languageText(TXT_MISSIONPROGRESSQUESTIONMARKS)) << i;
        EXPECT_EQ(middle[i]->color, Progress::kMissing) << i;
    }
    const std::vector<const TextLabel*> weapons = column(*screen, weaponsColumn());
    // One row for each weapon, found or not, which lets the tests use a weapon's number as its
    // row.
    ASSERT_EQ(weapons.size(), size_t(weapons::kCount));
    EXPECT_EQ(weapons[weapons::HYPERGUN]->text, languageText(TXT_WEAPONNAME0 + weapons::HYPERGUN));
    EXPECT_EQ(weapons[weapons::ION]->text, u"???");
    // The whole counter array is compared, so building may change this one counter and no other.
    MissionTally expected = before;
    expected.counters[MissionTally::kFirstWeapon + weapons::HYPERGUN] = 1;
    EXPECT_EQ(seen().tallyCurrent.counters, expected.counters) << "the starting weapon is entered in the record";
}

TEST_F(MissionProgress, AnArtifactIsMarkedNewOnlyRightAfterItsPlanet)
{
    const struct {
        int32_t planet;
        UColor colour;
        bool ticked;
    } cases[] = {{4, Progress::kNew, true}, {5, Progress::kFound, false}};
    for (const auto& c : cases) {
        // The same record is shown twice: after planet 4 the first artifact is new and ticked,
        // after planet 5 it is merely found.
        seen().planet = c.planet;
        std::unique_ptr<Progress> screen = build();
        const std::vector<const TextLabel*> middle = column(*screen, kMiddleColumn);
        EXPECT_EQ(middle[0]->text, languageText(TXT_ARTIFACT0)) << c.planet;
        EXPECT_EQ(middle[0]->color, c.colour) << c.planet;
        EXPECT_EQ(middle[1]->text, languageText(TXT_MISSIONPROGRESSQUESTIONMARKS)) << c.planet;
        // Ticks stand 8 units left of the names, at -81 against -73. The test for an empty column
        // comes first, since planet 5 may leave no tick to index.
        const std::vector<const TextLabel*> ticks = column(*screen, -81);
        EXPECT_EQ(!ticks.empty() && ticks[0]->position.y == middle[0]->position.y, c.ticked) << c.planet;
    }
}

TEST_F(MissionProgress, GainsSinceThePreviousOverviewAreCountedAndMarked)
{
    MissionTally& now = seen().tallyCurrent;
    MissionTally& before = seen().tallyPrevious;
    now.counters[MissionTally::kFirstWeapon + weapons::LASER] = 3;
    before.counters[MissionTally::kFirstWeapon + weapons::LASER] = 1;
    // Every bonus kind gets a count, so a row that is absent below is absent because of its kind
    // and not for want of a gain.
    for (int32_t b = 0; b < MissionTally::kBonuses; ++b) {
        now.counters[size_t(MissionTally::kFirstBonus + b)] = 1;
    }
    seen().difficulty = 2;
    std::unique_ptr<Progress> screen = build();

    const TextLabel* laser = column(*screen, weaponsColumn())[weapons::LASER];
    // The escape takes exactly four hex digits, so the 3 after it is a separate character: the
    // current count.
    EXPECT_EQ(laser->text, std::u16string(languageText(TXT_WEAPONNAME0 + weapons::LASER)) + u" \u000C3");
    EXPECT_EQ(laser->color, Progress::kNew);
    const std::vector<const TextLabel*> gains = column(*screen, weaponsColumn() - 8);
    // The laser's gain is 3 - 1 = +2. The other row comes from build itself, which enters the
    // starting weapon in the current tally alone.
    ASSERT_EQ(gains.size(), 2u) << "the laser and the starting weapon";
    EXPECT_EQ(gains[0]->text, u"+2");
    EXPECT_EQ(gains[0]->position.y, laser->position.y);

    std::vector<std::u16string> bonuses;
    for (const TextLabel* row : column(*screen, bonusesColumn())) {
        bonuses.push_back(row->text);
    }
    std::vector<std::u16string> expected;
    for (int32_t b : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) {
        expected.push_back(languageText(TXT_BONUSNAME0 + b));
    }
    EXPECT_EQ(bonuses, expected) << "bonus kinds 11 and 13 never appear";

    // The last medal slot shows the trophy of the difficulty.
    Skin* trophy = FIND_RESOURCE(Texture, u"medals")->skins.at(14);
    bool found = false;
    for (BasicLink* child = screen->firstChild; child; child = child->next) {
        // The sprite is recognised by its skin pointer, which must be the very skin held by the
        // medals texture.
        const auto* sprite = dynamic_cast<const Renderable*>(static_cast<VyrBase*>(child));
        found = found || (sprite && sprite->pSkin == trophy);
    }
    EXPECT_TRUE(found);
}
