/*
 * Starts a one-player game before each test, and gives tests crafts to spawn and their collision
 * circles to inspect.
 */
#pragma once
#include <vector>

#include "support/GameFixture.h"
#include "support/TestCraft.h"
#include "base/CollisionCircle.h"

// A started one-player game in which tests spawn test crafts on the enemy or the player side.
class CraftSession : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame(1);
    }

    TestCraft* spawnCraft(bool enemy, float x, float y, int32_t circles, float radius)
    {
        // The same flag picks the group and goes to construct, so the two agree.
        auto group = enemy ? &GameController::enemyGroup : &GameController::shipGroup;
        return spawn<TestCraft>(group, [&](TestCraft* craft) { craft->construct(enemy, x, y, circles, radius); });
    }

    static std::vector<CollisionCircle*> circlesOf(TestCraft& craft)
    {
        // The pointers refer to the craft's own circles, in list order; no circles gives an empty
        // vector.
        std::vector<CollisionCircle*> circles;
        for (BasicLink* c = craft.collisionCircles.firstChild; c; c = c->next) {
            circles.push_back(static_cast<CollisionCircle*>(c));
        }
        return circles;
    }
};
