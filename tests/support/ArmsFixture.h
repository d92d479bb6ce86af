#pragma once
#include <string>
#include <vector>

#include "support/PickupFixture.h"
#include "support/TestCraft.h"
#include "support/TestEnemy.h"
#include "base/Bullet.h"

// A hosted game of two players with targets for the bullets and a view of the bullets in flight.
class ArmsFixture : public PickupFixture {
protected:
    // What one bullet in flight looks like on the server.
    struct Flight {
        std::u16string kind;
        float x;
        float y;
        float heading;
    };

    // A target of one circle of the radius at the point, on the enemies' side or on the ships' side; it counts
    // the damage it takes on every peer.
    TestCraft* craftAt(float x, float y, float radius, bool enemySide);
    // With every resource of the archives declared, player 0's ship alive at the point on every peer.
    PlayerObject* shipWithAllResources(const V3& at);
    // An enemy with its circle of radius 10 at the point.
    TestEnemy* enemyAt(float x, float y, int32_t health);
    // A bullet created as its launchers create them, launched by `launch`, into the group of the side.
    template <class T, class Launch>
    T* fire(bool players, Launch launch)
    {
        return spawn<T>(players ? &GameController::playerBulletGroup : &GameController::enemyBulletGroup, launch);
    }
    // The server's bullets of the group, in the group's order.
    std::vector<Flight> flightsIn(GameController::Group GameController::*group);
    // Whether every client has lost the object that the server had under the id.
    bool goneEverywhere(int32_t uid);
};
