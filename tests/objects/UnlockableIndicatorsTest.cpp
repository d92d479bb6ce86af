/*
 * Hits an enemy under three unlockable settings and compares the rising numbers that the client
 * and the server then show. Each case resets the unlockables and both effect groups on the two
 * peers, then spawns a fresh enemy. Points are read from topEffectGroup and damage from
 * effectGroup.
 */
#include <string>
#include <vector>

#include "effects/FloatingText.h"
#include "support/EnemySession.h"

namespace {

// The rising numbers of the points and damage indicators, as each peer shows them.
class UnlockableIndicators : public EnemySession {
protected:
    void SetUp() override
    {
        EnemySession::SetUp();
        startGame(1);
    }

    // The texts of the rising numbers in one group of a peer's session.
    static std::vector<std::u16string> numbersIn(NetRole& role, GameController::Group GameController::*group)
    {
        std::vector<std::u16string> texts;
        // The member pointer lets one walk serve either group. Children that are not FloatingText
        // fail the cast and are skipped.
        for (BasicLink* l = (controllerOf(role).*group)->firstChild; l; l = l->next) {
            if (const auto* number = dynamic_cast<const FloatingText*>(static_cast<VyrBase*>(l))) {
                texts.push_back(number->text);
            }
        }
        return texts;
    }
};

TEST_F(UnlockableIndicators, EachIndicatorShowsItsNumbersOnClientsOnlyWhenSwitchedOn)
{
    struct Case {
        const char* name;
        int32_t unlockable;
        std::vector<std::u16string> points;
        std::vector<std::u16string> damage;
    };
    const Case cases[] = {
        {"none", -1, {}, {}},
        {"points indicator", unlockables::kPointsIndicator, {u"+10"}, {}},
        {"damage indicator", unlockables::kDamageIndicator, {}, {u"-50"}},
    };
    TestCraft* shooter = spawnShooter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client())}) {
            GameController& controller = controllerOf(*role);
            // Each peer has its own controller, so the switches are reset on both, or the last
            // case's indicator would stay on.
            controller.unlockables.fill(0);
            // The -1 of the first case means no indicator, and must not be used as an index.
            if (c.unlockable >= 0) {
                controller.unlockables[size_t(c.unlockable)] = 1;
            }
            // Numbers left from the case before would otherwise be counted again.
            controller.topEffectGroup->deleteChildren();
            controller.effectGroup->deleteChildren();
        }
        TestEnemy* enemy = spawnEnemy(0, 0, 50);
        frames(2);
        // These 10 points and the hit of 50 give the expected texts +10 and -50.
        onEveryCopy(enemy, [](TestEnemy& e) { e.points = 10; });
        hit(*enemy, shooter, 50);
        frames(2);
        EXPECT_EQ(numbersIn(client(), &GameController::topEffectGroup), c.points);
        EXPECT_EQ(numbersIn(client(), &GameController::effectGroup), c.damage);
        EXPECT_TRUE(numbersIn(serverRole(), &GameController::topEffectGroup).empty()) << "the server shows nothing";
        EXPECT_TRUE(numbersIn(serverRole(), &GameController::effectGroup).empty());
    }
}

}  // namespace
