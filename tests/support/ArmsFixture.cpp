/*
 * Puts targets and a ship into the hosted game through the server, then reports on the outcome.
 * The spawn helpers finish an object's set-up inside the callback given to spawn, while the two
 * queries only read state.
 */
#include "support/ArmsFixture.h"

#include "core/RuntimeClass.h"
#include "support/TestResources.h"

TestCraft* ArmsFixture::craftAt(float x, float y, float radius, bool enemySide)
{
    return spawn<TestCraft>(&GameController::enemyGroup,
                            [&](TestCraft* craft) { craft->construct(enemySide, x, y, 1, radius); });
}

PlayerObject* ArmsFixture::shipWithAllResources(const V3& at)
{
    // Resources are declared before the ship is created and the frames run.
    declareAllArchiveResources();
    PlayerObject* ship = giveShip(0, at);
    frames(2);
    return ship;
}

TestEnemy* ArmsFixture::enemyAt(float x, float y, int32_t health)
{
    return spawn<TestEnemy>(&GameController::enemyGroup, [&](TestEnemy* enemy) {
        enemy->construct();
        enemy->setHealth(health, -1);
        enemy->setPosition(x, y);
    });
}

std::vector<ArmsFixture::Flight> ArmsFixture::flightsIn(GameController::Group GameController::*group)
{
    std::vector<Flight> flights;
    for (BasicLink* child = (serverController().*group)->firstChild; child; child = child->next) {
        // Bullets and the other things that fly in the bullet groups (a super missile).
        auto* flying = static_cast<GameObject*>(child);
        // The name and numbers are copied, so a Flight stays usable after its bullet is gone.
        flights.push_back({std::u16string(flying->getClass()->getName()), flying->position.x, flying->position.y,
                           flying->heading});
    }
    return flights;
}

// One surviving copy, on the server or a client, makes this false.
bool ArmsFixture::goneEverywhere(int32_t uid)
{
    if (serverRole().lookupObject(uid)) {
        return false;
    }
    for (auto& peer : clients) {
        if (peer->lookupObject(uid)) {
            return false;
        }
    }
    return true;
}
