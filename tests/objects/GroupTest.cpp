/*
 * Checks how enemy groups hold back, release, kill off and reward their members, in a hosted game
 * that has a server and one client. A test spawns a group into the formation group, adds members
 * to it on the server, and runs frames so that the client has its copies. It then kills members
 * through a shooter craft and compares counts, score and state. Because groups and members are
 * deleted as play goes on, tests keep a group's id and look that up afterwards instead of using
 * the old pointer.
 */
#include <string>
#include <vector>

#include "core/ChildIterator.h"
#include "effects/ExplosionEmitter.h"
#include "effects/FlareEffect.h"
#include "objects/GroupCountTrigger.h"
#include "objects/GroupDelay.h"
#include "objects/GroupFirstN.h"
#include "objects/GroupSpawner.h"
#include "objects/NavStatic.h"
#include "objects/Navigator.h"
#include "support/EnemySession.h"

namespace {

class Groups : public EnemySession {
protected:
    void SetUp() override
    {
        // The session has to exist before a game can start on it, and the shooter is spawned into
        // that running game.
        EnemySession::SetUp();
        startGame(1);
        shooter = spawnShooter();
    }

    template <class T>
    T* spawnGroup(const std::function<void(T*)>& construct)
    {
        return spawn<T>(&GameController::formationGroup, construct);
    }

    // Members come back in spawn order, so index i is the i-th one spawned. The pointers are plain
    // ones and must not be used once a member has died and frames have run.
    std::vector<TestEnemy*> spawnMembers(EnemyGroup* group, int count)
    {
        std::vector<TestEnemy*> members;
        for (int i = 0; i < count; ++i) {
            members.push_back(spawnMember(group));
        }
        return members;
    }

    // The hit alone does not settle the outcome. Tests run at least one frame after the last kill
    // before they look at counts or score.
    void kill(TestEnemy* member) { hit(*member, shooter, 100); }

    // The members in play (children not marked for removal) on the given role's copy.
    template <class T>
    static int active(T* group)
    {
        int count = 0;
        // Waiting members are children of the group's holding object, not of the group, so they
        // are not counted here: a delay group with five waiting members gives 0.
        for (ChildIterator it(group); !it.bDone; it.next()) {
            ++count;
        }
        return count;
    }

    // The objects of the kind in the role's effect group.
    template <class T>
    int effectsOn(NetRole& role)
    {
        int count = 0;
        for (ChildIterator it(controllerOf(role).effectGroup); !it.bDone; it.next()) {
            // The cast succeeds for T and for classes derived from it, and the comparison adds 1
            // or 0 to the count.
            count += dynamic_cast<T*>(static_cast<VyrBase*>(it.current)) != nullptr;
        }
        return count;
    }

    TestCraft* shooter = nullptr;
};

struct KillOrder {
    const char* name;
    int members;
    // Indices of the members killed, in order; a negative entry ends a frame early (two deaths in one frame).
    std::vector<int> order;
    // Counted in kills, not points: 5 stands for a bonus of 2500.
    int expectedBonus;  // -1: no bonus
};

TEST_F(Groups, MembersKilledInOrderGiveEveryPlayerPeckingOrder)
{
    const KillOrder cases[] = {
        {"five in order", 5, {0, 1, 2, 3, 4}, 5},
        {"four in order", 4, {0, 1, 2, 3}, 4},
        {"three are not enough", 3, {0, 1, 2}, -1},
        {"one out of order", 5, {0, 2, 1, 3, 4}, -1},
        {"two in one frame", 4, {0, 1, -1, 2, 3}, 4},
    };
    for (const KillOrder& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one game and its score adds up, so each measures a difference: after the
        // 2500 points of the first row, the second still expects 2000 of its own.
        const int32_t scoreBefore = playerOf(0, &client())->score;
        auto* group = spawnGroup<EnemyGroup>([](EnemyGroup* g) { g->construct(); });
        std::vector<TestEnemy*> members = spawnMembers(group, c.members);
        frames(2);
        const int32_t uid = group->objectUID;
        bool sameFrame = false;
        for (int index : c.order) {
            if (index < 0) {
                // For {0, 1, -1, 2, 3}, members 0 and 1 each get a frame of their own. The -1 then
                // sets the flag, 2 is hit with no frame after it, and 3 is hit before the next
                // frame runs, so 2 and 3 die together.
                sameFrame = true;
                continue;
            }
            kill(members[static_cast<size_t>(index)]);
            if (!sameFrame) {
                frames(1);
            }
            sameFrame = false;
        }
        // Gives the emptied group time to be removed and the score time to reach the client, where
        // it is read.
        frames(3);
        EXPECT_EQ(serverRole().lookupObject(uid), nullptr);
        // The members are worth nothing: the score is the bonus's, 500 per in-order kill.
        EXPECT_EQ(playerOf(0, &client())->score - scoreBefore, c.expectedBonus < 0 ? 0 : 500 * c.expectedBonus);
    }
}

TEST_F(Groups, ADelayGroupReleasesBatchesAfterItsDelaysAndIsRemovedWhenAllAreGone)
{
    // With five members and batches of three, none is out at first, three are out after 0.5 s and
    // the remaining two follow a second later.
    auto* group = spawnGroup<GroupDelay>([](GroupDelay* g) { g->construct(0.5, 1.0, 1.0, 3, false); });
    std::vector<TestEnemy*> members = spawnMembers(group, 5);
    frames(2);
    EXPECT_EQ(active(group), 0);
    frames(static_cast<int>(0.5 / kStep));
    EXPECT_EQ(active(group), 3);
    EXPECT_EQ(active(copyOn(client(), group)), 3);
    frames(static_cast<int>(1.0 / kStep));
    EXPECT_EQ(active(group), 5);
    EXPECT_FALSE(group->hasWaitingMembers());
    // One more delay passes with nobody waiting, and the count must stay at five.
    frames(static_cast<int>(1.0 / kStep));
    EXPECT_EQ(active(group), 5);

    const int32_t uid = group->objectUID;
    // All five are hit with no frame between them, so the group has to cope with losing its whole
    // membership at once.
    for (TestEnemy* member : members) {
        kill(member);
    }
    frames(3);
    EXPECT_EQ(serverRole().lookupObject(uid), nullptr);
    EXPECT_EQ(client().lookupObject(uid), nullptr);
}

TEST_F(Groups, AForcingDelayGroupReleasesAtOnceWhenNoMemberIsInPlay)
{
    // The 100 s delays cannot run out during this test, so the release after the kill can only
    // come from the forcing flag.
    auto* group = spawnGroup<GroupDelay>([](GroupDelay* g) { g->construct(0.1, 100, 100, 1, true); });
    spawnMembers(group, 3);
    frames(2);
    // Nothing in play at the start: the first member comes out at once.
    ASSERT_EQ(active(group), 1);
    // Only one member is in play, so the first child is that one. The casts are unchecked and hold
    // only while the group's children are TestEnemy objects.
    kill(static_cast<TestEnemy*>(static_cast<VyrBase*>(group->firstChild)));
    frames(2);
    EXPECT_EQ(active(group), 1);
    // Of three members one is dead and one in play, which leaves one waiting.
    EXPECT_EQ(group->holding->countChildren(), 1);
}

TEST_F(Groups, WaitingMembersAreIntangibleButKeepTheWaveOpen)
{
    // The first delay of 100 s keeps both members waiting for the whole test.
    auto* group = spawnGroup<GroupDelay>([](GroupDelay* g) { g->construct(100, 1, 1, 1, false); });
    std::vector<TestEnemy*> members = spawnMembers(group, 2);
    frames(3);
    onEveryCopy(members[0], [](TestEnemy& m) {
        EXPECT_TRUE(m.intangible);
        // Each side's member must hang under the holding object of that side's own group copy,
        // which is why the group is reached through the member.
        EXPECT_EQ(m.getParent(), static_cast<HoldingGroup&>(*m.group.get()).holding);
    });
    // Two members are waiting, yet the count is one, not two.
    EXPECT_EQ(serverController().primaryEnemyCount, 1);
    EXPECT_EQ(controllerOf(client()).primaryEnemyCount, 1);

    // The group's own tangibility reaches its waiting members.
    onServer([&] { group->setIntangible(false); });
    frames(2);
    onEveryCopy(members[1], [](TestEnemy& m) { EXPECT_FALSE(m.intangible); });
}

TEST_F(Groups, AFirstNGroupKeepsNMembersInPlay)
{
    auto* group = spawnGroup<GroupFirstN>([](GroupFirstN* g) { g->construct(2); });
    spawnMembers(group, 6);
    frames(2);
    // Six members with two in play leave four waiting. Each kill draws one replacement, so the
    // waiting count falls to 0 while two stay in play. The kill of the last round finds nobody
    // waiting and leaves one.
    for (int expectedWaiting : {4, 3, 2, 1, 0}) {
        EXPECT_EQ(active(group), 2);
        EXPECT_EQ(group->holding->countChildren(), expectedWaiting);
        kill(static_cast<TestEnemy*>(static_cast<VyrBase*>(group->firstChild)));
        frames(2);
    }
    EXPECT_EQ(active(group), 1);
    // Replacements are not released in kill order, and the group never gives the in-order bonus.
    kill(static_cast<TestEnemy*>(static_cast<VyrBase*>(group->firstChild)));
    frames(3);
    EXPECT_EQ(playerOf(0, &client())->score, 0);
}

TEST_F(Groups, ACountTriggerKillsTheRestAfterItsCountWithoutPoints)
{
    auto* group = spawnGroup<GroupCountTrigger>([](GroupCountTrigger* g) { g->construct(3); });
    std::vector<TestEnemy*> members = spawnMembers(group, 5);
    frames(2);
    // This member is never hit by the shooter. Giving it points makes the final score check
    // meaningful, since scoring its death would show up as 1000.
    onEveryCopy(members[3], [](TestEnemy& m) { m.points = 1000; });
    kill(members[0]);
    kill(members[1]);
    frames(2);
    EXPECT_EQ(active(group), 3);
    kill(members[2]);
    // Read before any frame runs after the third kill, while the group still exists.
    const int32_t uid = group->objectUID;
    frames(4);
    EXPECT_EQ(serverRole().lookupObject(uid), nullptr);
    // Only the three hits by the shooter count for the chain, while the wave statistics count all
    // five deaths.
    EXPECT_EQ(playerOf(0, &client())->killChain, 3);
    EXPECT_EQ(playerOf(0, &client())->score, 0);
    EXPECT_EQ(controllerOf(client()).waveStats.enemiesKilled, 5);
}

TEST_F(Groups, ASpawnerReleasesInBurstsAndRefills)
{
    auto* spawner = spawnGroup<GroupSpawner>([](GroupSpawner* g) { g->construct(0.25, 4, 0.5, 3, 1); });
    std::vector<TestEnemy*> members = spawnMembers(spawner, 8);
    onServer([&] { spawner->setRefill(2, 5); });
    std::vector<double> releases;
    int released = 0;
    for (int i = 0; i < static_cast<int>(10.0 / kStep); ++i) {
        frame();
        // A release shows as a rise in the count between two frames. Nobody is killed during this
        // loop, so the count does not fall, but two releases in one frame would be recorded as
        // one.
        if (active(spawner) > released) {
            releases.push_back(i * kStep);
        }
        released = active(spawner);
    }
    // Bursts of three 0.5 s apart with 4 s after every third, pausing after five releases.
    const std::vector<double> expected = {0.25, 0.75, 1.25, 5.25, 5.75};
    ASSERT_EQ(releases.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // A release can only happen on a frame, so each delay may slip a little and the slips add
        // up. The tolerance grows with them, from two frames for the first release to six for the
        // fifth.
        EXPECT_NEAR(releases[i], expected[i], (i + 2) * kStep) << i;
    }
    EXPECT_EQ(spawner->state, GroupSpawner::SPAWNER_PAUSED);
    EXPECT_EQ(copyOn(client(), spawner)->state, GroupSpawner::SPAWNER_PAUSED);
    // Down to two in play: it resumes to bring the count back to five.
    for (int i = 0; i < 3; ++i) {
        kill(static_cast<TestEnemy*>(static_cast<VyrBase*>(spawner->firstChild)));
        // The frame lets the dead member leave the child list. Without it, firstChild could still
        // be the one just hit.
        frames(1);
    }
    frames(2);
    EXPECT_EQ(spawner->state, GroupSpawner::SPAWNER_SPAWNING);
    // Two are left in play and the refill goal is five, so three are due.
    EXPECT_EQ(spawner->toSpawn, 3);
    // A released member starts from a hold at the spawner's pose.
    EXPECT_NE(dynamic_cast<NavStatic*>(members[4]->navigator->previousCommand()), nullptr);
}

TEST_F(Groups, ASpawnersFlareAndVanishingExplosionAreDrawnWithTheEffectsOnClientsOnly)
{
    declareSheet(u"smoke", 4);
    declareSheet(u"explosion", 4);
    auto* spawner = spawnGroup<GroupSpawner>([](GroupSpawner* g) { g->construct(0.05, 4, 0.5, 1, 1); });
    spawnMembers(spawner, 1);
    frames(static_cast<int>(0.25 / kStep));
    EXPECT_EQ(effectsOn<FlareEffect>(client()), 1);
    onServer([&] { spawner->vanish(); });
    frames(2);
    EXPECT_EQ(effectsOn<ExplosionEmitter>(client()), 1);
    // Neither count can be negative, so a sum of 0 means the server has neither effect.
    EXPECT_EQ(effectsOn<FlareEffect>(serverRole()) + effectsOn<ExplosionEmitter>(serverRole()), 0);
}

}  // namespace
