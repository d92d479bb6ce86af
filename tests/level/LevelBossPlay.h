#pragma once
#include <cstdint>
#include <vector>

#include "base/CollisionCircle.h"
#include "core/ChildIterator.h"
#include "level/EditorEnemy.h"
#include "net/NetRole.h"
#include "objects/Enemy.h"
#include "support/SessionFixture.h"

// A game on a level planet whose level is the sample level with a boss's editor kind as the target of
// its trigger: the boss appears when the camera reaches the trigger, as a level's boss does at its wave.
//
//   auto* boss = meetBoss<BossCoopA>(kEarth, new EditorEnemyBossCoop);
class LevelBossPlay : public SessionFixture {
protected:
    static constexpr int32_t kBossUID = 90;

    void SetUp() override;

    // Mounts the level with `kind` (placed at the level's origin) for the planet, starts the game there and flies
    // until the trigger has spawned the boss; the server's boss, or null.
    template <class Boss>
    Boss* meetBoss(int32_t planet, EditorEnemy* kind)
    {
        mountLevelWith(planet, kind);
        return runUntilBossSpawned() ? liveIn<Boss>(serverRole()) : nullptr;
    }

    // The first live object of class T in a role's world.
    template <class T>
    static T* liveIn(NetRole& role)
    {
        for (const auto& [uid, object] : role.objects) {
            if (auto* found = dynamic_cast<T*>(object); found && !found->bPendingDelete) {
                return found;
            }
        }
        return nullptr;
    }
    // The live objects of class T in a role's world.
    template <class T>
    static int32_t countIn(NetRole& role)
    {
        int32_t count = 0;
        for (const auto& [uid, object] : role.objects) {
            auto* found = dynamic_cast<T*>(object);
            count += found && !found->bPendingDelete ? 1 : 0;
        }
        return count;
    }
    // The live children of class T of a node.
    template <class T>
    static int32_t childrenOf(const VyrBase* node)
    {
        int32_t count = 0;
        for (BasicLink* child = node ? node->firstChild : nullptr; child; child = child->next) {
            auto* found = dynamic_cast<T*>(static_cast<VyrBase*>(child));
            count += found && !found->bPendingDelete ? 1 : 0;
        }
        return count;
    }

    // Runs frames, recording each new state the boss enters on the server (a pass through state 0 back into the
    // same state is no new state), until `count` states were seen.
    std::vector<int32_t> bossStates(StateBase& boss, size_t count, int maxFrames);
    // A hit of player 0's ship on a circle of the enemy, through the circle's replicated damage call.
    void hit(CollisionCircle& circle, int32_t damage);

private:
    void mountLevelWith(int32_t planet, EditorEnemy* kind);
    bool runUntilBossSpawned();
};
