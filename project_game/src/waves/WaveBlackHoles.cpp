#include "waves/WaveBlackHoles.h"

#include <array>

#include "core/ErrorManager.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "enemies/Portal.h"
#include "enemies/UfoSaucerChicken.h"
#include "language/TextIds.h"
#include "objects/GroupDelay.h"
#include "objects/GroupFirstN.h"
#include "objects/NavGotoBezierRandom.h"
#include "objects/NavStatic.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveBlackHoles, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveBlackHolesShowIntro, WaveBlackHoles, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveBlackHolesCreateWave, WaveBlackHoles, RPCWaveCreateWave);

namespace {

constexpr float kPortalSpeed = 75;
constexpr float kPortalTangent = 200;
// A portal starts just above the top edge.
constexpr float kPortalStartHeight = 0.575f;
// The rows a portal wanders between, in half heights.
constexpr float kPortalWindowTop = 0.9f;
constexpr float kPortalWindowBottom = -0.4f;
// The groups release one enemy every quarter second.
constexpr double kReleaseInterval = 0.25;
// How long an enemy shows at a portal before it is drawn to the next.
constexpr double kAppearSeconds = 0.1;
constexpr float kLeapRate = 0.5f;

Chicken* makeChicken(int32_t frame)
{
    return Formation::make<Chicken>(Formation::constructEnemy, [&](Chicken& c) {
        c.setBodySkin(Chicken::BODY_PLAIN, frame);
        c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
    });
}

// How far along from the first portal's window to the last one's portal `index` of `count` wanders.
float windowShare(int32_t index, int32_t count) { return float(index) / float(count - 1); }

}  // namespace

WaveBlackHoles::WaveBlackHoles() { titleTextId = TXT_WAVEBLACKHOLES; }

void WaveBlackHoles::local_createWave()
{
    Formation formation(controller());
    const int32_t numHoles = kFirstUsePortals + variant;
    VYR_CHECK(numHoles < 10);
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    std::array<Portal*, kPortalTable> portals{};
    for (int32_t p = 0; p < numHoles; ++p) {
        portals[size_t(p)] = addPortal(formation, p, numHoles);
    }
    for (int32_t g = 0; g < numHoles; ++g) {
        auto* group = Formation::addMember<GroupDelay>(*root, [](GroupDelay& d) {
            d.construct(0.0, kReleaseInterval, kReleaseInterval, 1, false);
        });
        for (int32_t j = 0; j < kGroupSize; ++j) {
            Enemy* leaper = makeLeaper(g, j);
            group->addMember(leaper);
            leaper->navigator->setLoopMode(1);
            addLeaps(*leaper, std::span(portals).first(size_t(numHoles)));
        }
    }
}

Portal* WaveBlackHoles::addPortal(Formation& formation, int32_t index, int32_t count)
{
    const float share = windowShare(index, count);
    auto* portal = formation.addToScene<Portal>(Formation::constructEnemy);
    Navigator& navigator = *portal->navigator;
    navigator.setLoopMode(2);
    navigator.jumpTo(V3(formation.w * (share - 0.5f), kPortalStartHeight * formation.h, 0), 0, nullptr);
    // Each portal wanders in its own window: the first in the left half, the last in the right half.
    Formation::command<NavGotoBezierRandom>(
        navigator,
        [&](NavGotoBezierRandom& c) {
            c.setParameters(kPortalSpeed, false, share - 1, kPortalWindowTop, share, kPortalWindowBottom,
                            kPortalTangent);
        },
        Formation::none);
    return portal;
}

Enemy* WaveBlackHoles::makeLeaper(int32_t group, int32_t j)
{
    switch (group) {
    case 0:
        return Formation::make<Chick>(Formation::constructEnemy);
    case 1:
        return j % 2 == 0 ? static_cast<Enemy*>(Formation::make<Chick>(Formation::constructEnemy))
                          : makeChicken(16 + 2 * j);
    case 2:
        return makeChicken(32 + 2 * j);
    default:
        return Formation::make<UfoSaucerChicken>(Formation::constructEnemy);
    }
}

// Put at the centre of one portal, drawn to the next, put at the one after, and so on around the portals; the
// navigator repeats the round.
void WaveBlackHoles::addLeaps(Enemy& leaper, std::span<Portal* const> portals)
{
    size_t q = 0;
    for (size_t leap = 0; leap < portals.size(); ++leap) {
        Portal* from = portals[q];
        q = (q + 1) % portals.size();
        Portal* to = portals[q];
        q = (q + 1) % portals.size();
        Formation::command<NavStatic>(
            *leaper.navigator, [](NavStatic& c) { c.setParameters(V3(), 0); },
            [&](NavStatic& c) {
                c.setAttachedFormation(from);
                c.setDuration(kAppearSeconds);
            });
        Formation::command<NavStatic>(
            *leaper.navigator, [](NavStatic& c) { c.setParameters(V3(), 0); },
            [&](NavStatic& c) {
                c.setAttachedFormation(to);
                c.setInfluence(InterpolationCurve::SineInOut, kLeapRate);
                c.setDuration(kLeapSeconds);
            });
    }
}
