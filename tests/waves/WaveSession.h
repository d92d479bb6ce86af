#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/SessionFixture.h"
#include "objects/Enemy.h"
#include "objects/Navigator.h"

// A hosted game whose session plays the campaign's own waves, with every image and sound of the data set, so
// that the waves build their real formations; the ships wait out of play until a test brings one in.
//
//   startGame(2);
//   ASSERT_TRUE(playWave(3));            // the session builds wave 3 on every peer and flies it
//   killEnemiesInPlay();                 // every enemy released into play dies, as if shot
class WaveSession : public SessionFixture {
protected:
    void SetUp() override;

    // From the session's start, makes `wave` the next wave and runs until every peer shows its intro.
    bool introduceWave(int32_t wave);
    // ... and then until every peer flies it.
    bool playWave(int32_t wave);
    // The width and height of the server's visible rectangle, which a wave's formation is laid out on.
    std::pair<float, float> visibleSize();
    // Runs until every peer has left the wave in progress; false when it has not ended in time.
    bool runToWaveEnd(int maxFrames);
    // Kills (through the replicated damage call, as a hit would) every primary enemy in play on the server.
    void killEnemiesInPlay();
    // Kills the server's enemies of those ids that way, in id order; an id a kill took with it is passed over.
    void killAll(std::vector<int32_t> ids);
    // Kills one enemy of the server's world that way.
    void kill(Enemy& enemy);
    // Player 0's ship hits the server's enemy on its first circle for the damage, as a bullet would.
    void hit(Enemy& enemy, int32_t damage);
    // Kills every secondary enemy in play on the server that way.
    void killSecondariesInPlay();
    // Kills what comes into play (and the secondary enemies too, when asked) until the wave is over; false when it
    // does not end.
    bool clearWave(bool secondariesToo = false);
    // Checks a wave just built: the peers drew the same numbers and hold the same world, with the live objects
    // of each class named, and `counted` enemies count for the wave on each.
    void expectBuilt(const std::vector<std::pair<std::u16string, int32_t>>& objects, int32_t counted);

    // The number of live objects of each class in a role's world, by class name.
    static std::map<std::u16string, int32_t> census(NetRole& role);
    // The primary enemies in play (released by their groups, tangible) in a role's world.
    static std::vector<Enemy*> enemiesInPlay(NetRole& role);
    // An attack of an enemy and the bullets it makes: `made` of the class that `bullets` counts in a role.
    struct BulletAttack {
        int32_t parameter;
        int32_t (*bullets)(NetRole&);
        int32_t made;
    };
    // Runs each attack in turn on the server (`Enemy::attack` from the enemy's position) and checks that two
    // frames later every peer holds `made` more of its bullets in its enemy-bullet group.
    void expectAttacksMakeBullets(Enemy& enemy, const std::vector<BulletAttack>& attacks);
    // The first live object of class T in a role's world, or null.
    template <class T>
    static T* findIn(NetRole& role)
    {
        for (const auto& [uid, object] : role.objects) {
            if (auto* found = dynamic_cast<T*>(object); found && !found->bPendingDelete) {
                return found;
            }
        }
        return nullptr;
    }
    // The children of class T of a node (one of the controller's groups).
    template <class T>
    static int32_t countIn(const VyrBase& node)
    {
        int32_t count = 0;
        for (BasicLink* child = node.firstChild; child; child = child->next) {
            count += dynamic_cast<T*>(static_cast<VyrBase*>(child)) != nullptr ? 1 : 0;
        }
        return count;
    }
    // The live objects of class T in a role's enemy-bullet group.
    template <class T>
    static int32_t enemyBulletsIn(NetRole& role)
    {
        int32_t count = 0;
        for (BasicLink* child = controllerOf(role).enemyBulletGroup->firstChild; child; child = child->next) {
            auto* bullet = dynamic_cast<T*>(static_cast<VyrBase*>(child));
            count += bullet && !bullet->bPendingDelete ? 1 : 0;
        }
        return count;
    }
};
