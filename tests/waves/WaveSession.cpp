/*
 * Drives a server and its clients through a wave in tests and checks that both sides agree on the
 * result. The state steps run in order: chapter title, wave setup, wave in progress, and then out
 * of that state. Kills and attacks are issued on the server, and clients are observed only through
 * their own controllers and object tables. The kill helpers collect object ids first and then
 * damage each enemy through its collision circle, so enemies without a circle are filtered out
 * beforehand.
 */
#include "WaveSession.h"

#include <algorithm>

#include "base/CollisionCircle.h"
#include "core/TextUtils.h"
#include "net/Client.h"
#include "net/Server.h"
#include "player/PlayerObject.h"
#include "support/TestResources.h"
#include "waves/WaveTable.h"

using State = GameController::State;

void WaveSession::SetUp()
{
    SessionFixture::SetUp();
    declareAllArchiveResources();
    // This static outlives a single test, so a class forced by an earlier one would otherwise
    // carry over.
    WaveTable::forcedClass = nullptr;
}

bool WaveSession::introduceWave(int32_t wave)
{
    if (!runToState(State::STATE_CHAPTER_TITLE)) {
        return false;
    }
    // The wave number has to be set between the title and setup states, so that setup is entered
    // with it already in place.
    onServer([&] { serverController().setWave(wave); });
    return runToState(State::STATE_WAVE_SETUP);
}

bool WaveSession::playWave(int32_t wave) { return introduceWave(wave) && runToState(State::STATE_WAVE_IN_PROGRESS); }

std::pair<float, float> WaveSession::visibleSize()
{
    const WorldRect r = serverController().getVisibleRect();
    return {r.right - r.left, r.top - r.bottom};
}

bool WaveSession::runToWaveEnd(int maxFrames)
{
    return runUntil(
        [&] {
            // The server and every client must have left the state, so one lagging client keeps
            // the wait going.
            bool over = serverController().state != State::STATE_WAVE_IN_PROGRESS;
            for (auto& peer : clients) {
                over = over && controllerOf(*peer).state != State::STATE_WAVE_IN_PROGRESS;
            }
            return over;
        },
        maxFrames);
}

bool WaveSession::clearWave(bool secondariesToo)
{
    // Killing repeats because enemies can appear or become tangible after a pass. Each round
    // allows 30 frames for the wave to end, a budget of 6000 over 200 rounds.
    for (int round = 0; round < 200; ++round) {
        killEnemiesInPlay();
        if (secondariesToo) {
            killSecondariesInPlay();
        }
        if (runToWaveEnd(30)) {
            return true;
        }
    }
    return false;
}

void WaveSession::expectBuilt(const std::vector<std::pair<std::u16string, int32_t>>& objects, int32_t counted)
{
    EXPECT_TRUE(drawsAgree());
    EXPECT_TRUE(clientsHoldWorld());
    for (NetRole* role : {static_cast<NetRole*>(&serverRole()), static_cast<NetRole*>(&client())}) {
        std::map<std::u16string, int32_t> seen = census(*role);
        for (const auto& [name, count] : objects) {
            // Indexing a missing name yields 0, so an absent class fails as a count mismatch, and
            // an expected count of 0 also works.
            EXPECT_EQ(seen[name], count) << wideToUtf8(name);
        }
        EXPECT_EQ(controllerOf(*role).waveStats.enemiesSpawned, counted);
    }
}

void WaveSession::killSecondariesInPlay()
{
    std::vector<int32_t> ids;
    for (const auto& [uid, object] : serverRole().objects) {
        auto* enemy = dynamic_cast<Enemy*>(object);
        // Objects pending deletion are not filtered here; kill() skips them.
        if (enemy && enemy->isSecondary && !enemy->intangible && enemy->collisionCircles.firstChild) {
            ids.push_back(uid);
        }
    }
    killAll(ids);
}

void WaveSession::killEnemiesInPlay()
{
    std::vector<int32_t> ids;
    for (Enemy* enemy : enemiesInPlay(serverRole())) {
        ids.push_back(enemy->objectUID);
    }
    killAll(ids);
}

void WaveSession::killAll(std::vector<int32_t> ids)
{
    // By id, in order: a kill can take other objects with it.
    std::sort(ids.begin(), ids.end());
    for (int32_t id : ids) {
        // Looked up afresh each time, since an earlier kill may have removed this object; a null
        // result is skipped.
        if (auto* enemy = dynamic_cast<Enemy*>(serverRole().lookupObject(id))) {
            kill(*enemy);
        }
    }
}

void WaveSession::kill(Enemy& enemy)
{
    if (enemy.bPendingDelete || enemy.health <= 0) {
        return;
    }
    // Overkill by a factor of four: health 50 takes 200 damage.
    hit(enemy, enemy.health * 4);
}

void WaveSession::hit(Enemy& enemy, int32_t damage)
{
    onServer([&] {
        // The first circle is used unchecked, so callers must pass an enemy that has one.
        auto* circle = static_cast<CollisionCircle*>(enemy.collisionCircles.firstChild);
        circle->damageHost(playerOf(0)->getShip(), damage, 0, false, enemy.position);
    });
}

std::map<std::u16string, int32_t> WaveSession::census(NetRole& role)
{
    std::map<std::u16string, int32_t> counts;
    for (const auto& [uid, object] : role.objects) {
        if (!object->bPendingDelete) {
            ++counts[object->getClass()->getName()];
        }
    }
    return counts;
}

std::vector<Enemy*> WaveSession::enemiesInPlay(NetRole& role)
{
    std::vector<Enemy*> found;
    for (const auto& [uid, object] : role.objects) {
        auto* enemy = dynamic_cast<Enemy*>(object);
        if (enemy && enemy->isPrimary && !enemy->intangible && !enemy->bPendingDelete &&
            enemy->collisionCircles.firstChild) {
            found.push_back(enemy);
        }
    }
    return found;
}

void WaveSession::expectAttacksMakeBullets(Enemy& enemy, const std::vector<BulletAttack>& attacks)
{
    for (const BulletAttack& attack : attacks) {
        SCOPED_TRACE(attack.parameter);
        // The server's count is the baseline for every peer, so they must agree beforehand: with 3
        // bullets and 2 made, each must show 5.
        const int32_t before = attack.bullets(serverRole());
        onServer([&] { enemy.attack(enemy.position, attack.parameter); });
        frames(2);
        for (NetRole* role : peers()) {
            EXPECT_EQ(attack.bullets(*role), before + attack.made);
        }
    }
}
