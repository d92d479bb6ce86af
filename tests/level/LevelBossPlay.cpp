/*
 * Stages a boss fight for level tests. The boss is written into a sample level as the trigger's
 * target, and the level is mounted as the planet's file before the game starts. Play then runs
 * until the trigger has fired on every peer, after which the other helpers follow the boss's
 * states and deal damage on the server.
 */
#include "LevelBossPlay.h"

#include "appdata/Global.h"
#include "level/EditorLevel.h"
#include "level/EditorTriggerPoint.h"
#include "level/LevelFile.h"
#include "net/Client.h"
#include "net/Server.h"
#include "player/PlayerObject.h"
#include "support/SampleLevel.h"
#include "support/TestResources.h"
#include "support/WaveEmpty.h"
#include "waves/PlanetData.h"
#include "waves/WaveTable.h"

using State = GameController::State;

void LevelBossPlay::SetUp()
{
    SessionFixture::SetUp();
    declareAllArchiveResources();
    // The level alone brings the enemies of its waves.
    WaveTable::forcedClass = &WaveEmpty::classRecord;
}

void LevelBossPlay::mountLevelWith(int32_t planet, EditorEnemy* kind)
{
    // The profile's number is one above the planet index: planet 10 is stored as 11.
    global->profileManager.getCurrentProfile().startingPlanet = planet + 1;
    EditorLevel* level = SampleLevel::build();
    kind->editorObjectUID = kBossUID;
    level->miscList->addChild(kind);
    level->findTriggerPointByUID(SampleLevel::kTriggerUID)->setTarget(0, kind);
    const std::vector<uint8_t> bytes = LevelFile::write(*level);
    delete level;
    SampleLevel::mountAs(PlanetData::getLevelFileName(planet), bytes, folder.path / "levels.wad");
}

bool LevelBossPlay::runUntilBossSpawned()
{
    startGame(1);
    if (!runToState(State::STATE_WAVE_IN_PROGRESS)) {
        return false;
    }
    const bool fired = runUntil(
        [&] {
            // Peers hold their own level copies, so one still without a level counts as not fired.
            for (NetRole* role : peers()) {
                const EditorLevel* level = controllerOf(*role).getLevel();
                if (!level || !level->findTriggerPointByUID(SampleLevel::kTriggerUID)->fired) {
                    return false;
                }
            }
            return true;
        },
        1200);
    frames(3);
    return fired;
}

std::vector<int32_t> LevelBossPlay::bossStates(StateBase& boss, size_t count, int maxFrames)
{
    std::vector<int32_t> seen;
    // The starting state is not recorded: from 1, the run 1, 0, 1, 0, 2 yields only 2.
    int32_t last = boss.state;
    runUntil(
        [&] {
            // A script re-enters a state through state 0: that counts as staying.
            if (boss.state != 0 && boss.state != last) {
                last = boss.state;
                seen.push_back(last);
            }
            return seen.size() >= count;
        },
        maxFrames);
    // On a timeout the list is shorter than count.
    return seen;
}

void LevelBossPlay::hit(CollisionCircle& circle, int32_t damage)
{
    onServer([&] { circle.damageHost(playerOf(0)->getShip(), damage, 0, false, circle.centre); });
}
