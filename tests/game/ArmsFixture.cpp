/*
 * Builds on the pickup fixture for weapon tests: it declares further resource names, places
 * targets in the enemy group and reports what happened to bullets and objects. Targets are
 * configured inside the spawn callback. Results come back as plain values, so a test can compare
 * them after the objects themselves are gone.
 */
#include "ArmsFixture.h"

#include <string_view>

#include "core/RuntimeClass.h"

namespace {

constexpr std::u16string_view kArmsResources[] = {
    u"bulletIon",       u"bulletNeutron",     u"bulletGatling", u"bulletMachineGun", u"bulletHyperGun",
    u"bulletFork",      u"bulletCorn",        u"satelliteMicrogunBullet", u"bulletDroppings", u"bulletBolt1Back",
    u"bulletBolt1Front", u"bulletBolt2Back",  u"bulletBolt2Front", u"bulletBolt3", u"bulletBolt4", u"bulletBolt5",
    u"chick",           u"chickenLaunch",     u"chickDie1",     u"chickDie2",        u"chickDie3",
    u"chickDies",       u"chickenDie1",       u"chickenDie2",   u"chickenDies",      u"debugGroup",
    u"flareMy",         u"flareSmall",        u"flareBig",      u"spark",
    u"feather",         u"defaultWeaponSound", u"greenWeaponSound", u"forkWeaponSound", u"gatlingSound",
    u"hypergunWeaponSound", u"machinegunSound",
};

}  // namespace

void ArmsFixture::SetUp()
{
    PickupFixture::SetUp();
    // The base SetUp has already started the game, so these names join a running session, ahead of
    // the objects a test spawns.
    declareResources(kArmsResources);
}

TestCraft* ArmsFixture::craftAt(float x, float y, float radius, bool enemySide)
{
    return spawn<TestCraft>(&GameController::enemyGroup,
                            [&](TestCraft* craft) { craft->construct(enemySide, x, y, 1, radius); });
}

TestEnemy* ArmsFixture::enemyAt(float x, float y, int32_t health)
{
    return spawn<TestEnemy>(&GameController::enemyGroup, [&](TestEnemy* enemy) {
        enemy->construct();
        enemy->setHealth(health, -1);
        enemy->setPosition(x, y);
    });
}

std::vector<ArmsFixture::Flight> ArmsFixture::flightsIn(VyrBase* GameController::*group)
{
    std::vector<Flight> flights;
    for (BasicLink* child = (serverController().*group)->firstChild; child; child = child->next) {
        // The cast is unchecked, so the group passed in must hold nothing but bullets.
        auto* bullet = static_cast<Bullet*>(child);
        flights.push_back({std::u16string(bullet->getClass()->getName()), bullet->position.x, bullet->position.y,
                           bullet->heading});
    }
    return flights;
}

// A single peer that still resolves the id, be it the server or one client, makes the result
// false.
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
