#include "waves/WaveBubbleChain.h"

#include "enemies/BubbleShield.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenPilot.h"
#include "enemies/UfoSaucerChicken.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "objects/NavGotoBezierRandom.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveBubbleChain, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveBubbleChainCreateWave, WaveBubbleChain, RPCWaveCreateWave);

namespace {
// Each kind of member holds three places of the chain in a row.
constexpr int32_t kChainKindLength = 3;
// Solid for 999 s before a shield would first blink: for good, as far as a wave goes.
constexpr double kChainShieldSolid = 999.0;
constexpr double kChainShieldPopped = 1.0;
}  // namespace

WaveBubbleChain::WaveBubbleChain() { titleTextId = TXT_WAVEBUBBLECHAIN; }

float WaveBubbleChain::shieldRadius(int32_t place)
{
    constexpr float kRadii[] = {50, 40, 40, 30};
    return kRadii[place / kChainKindLength];
}

Enemy* WaveBubbleChain::makeMember(int32_t place)
{
    switch (place / kChainKindLength) {
    case 0:
        return Formation::make<UfoSaucerChicken>(Formation::constructEnemy, [](UfoSaucerChicken& u) {
            u.navigator->setOrientation(Navigator::ORIENT_TILT_QUARTER);
        });
    case 1:
        return Formation::make<ChickenPilot>(Formation::constructEnemy, [](ChickenPilot& c) {
            c.setBodySkin(Chicken::BODY_PILOT, 32);
            c.setFaceSkin(1);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
    case 2:
        return Formation::make<Chicken>(Formation::constructEnemy, [](Chicken& c) {
            c.setBodySkin(Chicken::BODY_PLAIN, 24);
            c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
        });
    default:
        return Formation::make<Chick>(Formation::constructEnemy);
    }
}

void WaveBubbleChain::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    Enemy* previous = nullptr;
    for (int32_t i = 0; i < kMembers; ++i) {
        Enemy* member = makeMember(i);
        formation.addToScene(member);
        // From a drawn place above the top edge, on to a new drawn target in the view after every flight.
        Navigator& navigator = *member->navigator;
        navigator.setLoopMode(2);
        navigator.jumpTo(V3(THEROLE->random.getF(w) - w / 2, 0.6f * formation.h, 0), 0, nullptr);
        Formation::command<NavGotoBezierRandom>(
            navigator, [](NavGotoBezierRandom& c) { c.setParameters(100, false, -0.9f, 0.9f, 0.9f, -0.6f, 200); },
            Formation::none);
        if (previous) {
            // The shield rides on the previous member and lasts as long as both it and this member live.
            const float radius = shieldRadius(i - 1);
            formation.addToScene<BubbleShield>(
                [&](BubbleShield& b) {
                    b.construct(member, previous, radius, kChainShieldSolid, kChainShieldSolid, kChainShieldPopped);
                },
                [&](BubbleShield& b) { b.navigator->jumpTo(V3(), 0, previous); });
        }
        previous = member;
    }
}
