#include "waves/WaveChaingunIntroduction.h"

#include <cmath>

#include "core/MathConstants.h"
#include "enemies/Chaingun.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/EnemyDummy.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPath.h"
#include "objects/NavGotoBezier.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveChaingunIntroduction, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveChaingunIntroductionCreateWave, WaveChaingunIntroduction, RPCWaveCreateWave);

WaveChaingunIntroduction::WaveChaingunIntroduction() { titleTextId = TXT_WAVECHAINGUNINTRODUCTION; }

void WaveChaingunIntroduction::local_createWave()
{
    Formation formation(controller());
    const float h = formation.h;
    // The carrier comes down over five seconds from a screen's height above the centre and stays.
    auto* carrier = formation.addToScene<EnemyDummy>(Formation::constructEnemy);
    carrier->navigator->setOrientation(Navigator::ORIENT_NONE);
    Formation::command<NavGotoBezier>(
        *carrier->navigator, [](NavGotoBezier& c) { c.setSpeed(0.2f, true); },
        [&](NavGotoBezier& c) {
            c.addPoint(V3(0, h, 0), V3(0, 0.5f * 1.15f * h / -3, 0));
            c.addPoint(V3(0, 0.25f * h, 0), V3(0, -1, 0));
        });
    auto* turret = formation.addToScene<Chaingun>([](Chaingun& g) { g.construct(8, -kHalfPi, 1.0, 4.0, 0.25); });
    turret->navigator->jumpTo(V3(), 0, carrier);
    for (int32_t k = 0; k < kChains; ++k) {
        buildChain(formation, k);
    }
}

void WaveChaingunIntroduction::buildChain(Formation& formation, int32_t k)
{
    const float w = formation.w;
    const float h = formation.h;
    const float s = k % 2 == 0 ? -1.0f : 1.0f;
    const int32_t bodyFrame = 7 + 4 * k;
    const float u = float(k) / 2;
    const float y = std::lerp(0.5f * 0.25f * h, 0.5f * -0.15f * h, u);
    const float entryX = std::lerp(0.5f * -0.5f * w, 0.5f * 0.5f * w, u);
    auto* path = formation.addToRear<HelperPath>([&](HelperPath& p) { p.setMotion(0, 0.03125f, -s * kHalfPi); },
                                                 [&](HelperPath& p) {
                                                     p.setLooping(true);
                                                     p.addPoint(V3(-0.5f * 1.1f * w * s, y + 50, 0), V3(200 * s, 0, 0));
                                                     p.addPoint(V3(0, y - 50, 0), V3(200 * s, 0, 0));
                                                     p.addPoint(V3(0.5f * 1.1f * w * s, y + 50, 0), V3(200 * s, 0, 0));
                                                 });
    auto* chain = formation.addToScene<GroupDelay>([](GroupDelay& d) { d.construct(0.0, 0.1, 0.1, 1, false); });
    for (int32_t m = 0; m < kChainLength; ++m) {
        const float v = float(m) / kChainLength;
        Enemy* member = nullptr;
        if ((m + k) % 2 == 0) {
            member = Formation::make<Chick>(Formation::constructEnemy);
        } else {
            member = Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
                c.setBodySkin(Chicken::BODY_PLAIN, bodyFrame);
                c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
            });
        }
        member->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
        chain->addMember(member);
        Formation::command<NavGotoBezier>(
            *member->navigator, [](NavGotoBezier& c) { c.setSpeed(1.0f / 3, true); },
            [&](NavGotoBezier& c) {
                c.addPoint(V3(entryX, 0.5f * 1.15f * h, 0), V3(0, -100, 0));
                c.addPoint(V3(s * std::lerp(-0.5f * w, 0.5f * w, v), y, 0), V3(0, -100, 0));
                c.setDuration(2.0);
            });
        Formation::command<NavFollowPath>(
            *member->navigator, [&](NavFollowPath& c) { c.setParameters(path, v); },
            [](NavFollowPath& c) { c.setInfluence(InterpolationCurve::QuadIn, 1.0f); });
    }
}
