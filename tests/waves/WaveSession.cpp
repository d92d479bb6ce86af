#include "WaveSession.h"

#include <algorithm>

#include "support/TestResources.h"
#include "net/Client.h"
#include "net/Server.h"
#include "base/CollisionCircle.h"
#include "player/PlayerObject.h"
#include "waves/WaveTable.h"

using State = GameController::State;

void WaveSession::SetUp()
{
    SessionFixture::SetUp();
    declareAllArchiveResources();
    WaveTable::forcedClass = nullptr;
}

bool WaveSession::introduceWave(int32_t wave)
{
    if (!runToState(State::STATE_CHAPTER_TITLE)) {
        return false;
    }
    onServer([&] { serverController().setWave(wave); });
    return runToState(State::STATE_WAVE_SETUP);
}

bool WaveSession::playWave(int32_t wave) { return introduceWave(wave) && runToState(State::STATE_WAVE_IN_PROGRESS); }

bool WaveSession::runToWaveEnd(int maxFrames)
{
    return runUntil(
        [&] {
            bool over = serverController().state != State::STATE_WAVE_IN_PROGRESS;
            for (auto& peer : clients) {
                over = over && controllerOf(*peer).state != State::STATE_WAVE_IN_PROGRESS;
            }
            return over;
        },
        maxFrames);
}

void WaveSession::killEnemiesInPlay()
{
    // The ids first: a kill can take other objects with it.
    std::vector<int32_t> ids;
    for (Enemy* enemy : enemiesInPlay(serverRole())) {
        ids.push_back(enemy->objectUID);
    }
    std::sort(ids.begin(), ids.end());
    for (int32_t id : ids) {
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
    onServer([&] {
        auto* circle = static_cast<CollisionCircle*>(enemy.collisionCircles.firstChild);
        circle->damageHost(playerOf(0)->getShip(), enemy.health * 4, 0, false, enemy.position);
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

bool WaveSession::drawsAgree() const
{
    for (const auto& peer : clients) {
        if (peer->random.state != server->random.state || peer->random.index != server->random.index) {
            return false;
        }
    }
    return true;
}
