#include "waves/WaveSpawnerRandom.h"

#include "core/MathConstants.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/UfoSaucerChick.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "objects/GroupSpawner.h"
#include "objects/NavGotoBezierRandom.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveSpawnerRandom, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveSpawnerRandomCreateWave, WaveSpawnerRandom, RPCWaveCreateWave);

WaveSpawnerRandom::WaveSpawnerRandom() { titleTextId = TXT_WAVESPAWNERRANDOM; }

void WaveSpawnerRandom::local_createWave()
{
    Formation formation(controller());
    // Three members 0.25 s apart, then a pause of a second, the first 3 s after the wave begins.
    auto* portal = formation.addToScene<GroupSpawner>([](GroupSpawner& s) { s.construct(3.0, 1.0, 0.25, 3, 1); });
    portal->setSecondary();
    Navigator& navigator = *portal->navigator;
    navigator.setLoopMode(2);
    navigator.jumpTo(V3(0, 0.575f * formation.h, 0), -kHalfPi, nullptr);
    Formation::command<NavGotoBezierRandom>(
        navigator, [](NavGotoBezierRandom& c) { c.setParameters(100, false, -0.9f, 0.9f, 0.9f, -0.9f, 200); },
        Formation::none);
    for (int32_t i = 0; i < kMembers; ++i) {
        Enemy* member = nullptr;
        if ((i + 1) % 8 == 0) {
            member = Formation::make<UfoSaucerChick>(Formation::constructEnemy,
                                                     [](UfoSaucerChick& u) { u.navigator->setLoopMode(2); });
        } else if (i % 2 == 0) {
            member = Formation::make<Chicken>(Formation::constructEnemy, [](Chicken& c) {
                c.setBodySkin(Chicken::BODY_PLAIN, int32_t(THEROLE->random.getI(48)));
                c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
            });
        } else {
            member = Formation::make<Chick>(Formation::constructEnemy);
        }
        member->navigator->setOrientation(Navigator::ORIENT_NONE);
        portal->addMember(member);
        Formation::command<NavGotoBezierRandom>(
            *member->navigator,
            [](NavGotoBezierRandom& c) { c.setParameters(100, false, -0.9f, 0.9f, 0.9f, -0.5f, 200); },
            Formation::none);
    }
}
