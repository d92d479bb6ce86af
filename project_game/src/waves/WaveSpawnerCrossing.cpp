#include "waves/WaveSpawnerCrossing.h"

#include <algorithm>
#include <cmath>

#include "base/GlobalFunctions.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "enemies/Chick.h"
#include "enemies/ChickenPilot.h"
#include "enemies/EggshellVariant.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "objects/GroupDelay.h"
#include "objects/GroupSpawner.h"
#include "objects/NavDelay.h"
#include "objects/NavGotoLine.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveSpawnerCrossing, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveSpawnerCrossingShowIntro, WaveSpawnerCrossing, RPCWaveShowIntro);
GAME_REGISTER_OWN_CALL(RPCWaveSpawnerCrossingCreateWave, WaveSpawnerCrossing, RPCWaveCreateWave);

namespace {

// How far beyond the view the portals start and end their crossings.
constexpr float kCrossingMargin = 70;
// Where a portal waits on its way out until it has let out all it holds: inside the area the ships fly in (20, 30
// and 50 units inside the sides, top and bottom at the normal zoom), where every shot reaches. A member let out
// beyond that area would rest out of every shot's reach, drawn at the top edge or unseen beyond the view, and the
// wave would never end. The portal then goes on out of the view, so that its shootable body no longer covers the
// member let out last, which stays where it came out.
constexpr float kWaitInside = 50;
// A portal lets out its members 3 s after it starts and then one every pause (drawn per portal); the spawner's
// timer may run up to a frame late at each of them.
constexpr double kFirstRelease = 3.0;
constexpr int32_t kMembers = 4;
constexpr double kReleaseSlack = 0.5;
constexpr float kCrossingSpeed = 100;

}  // namespace

WaveSpawnerCrossing::WaveSpawnerCrossing() { titleTextId = TXT_WAVESPAWNERCROSSING; }

void WaveSpawnerCrossing::local_showIntro()
{
    Wave::local_showIntro();
    showBottomEdgeBanner(true);
}

void WaveSpawnerCrossing::local_createWave()
{
    Formation formation(controller());
    auto* root = formation.addToScene<GroupDelay>([](GroupDelay& d) { d.construct(0.0, 3.0, 3.0, 1, false); });
    for (int32_t k = 0; k < kPortals; ++k) {
        buildPortal(*root, formation.h, k);
    }
}

void WaveSpawnerCrossing::buildPortal(GroupDelay& root, float h, int32_t k) const
{
    const WorldRect view = controller().getVisibleRect();
    const float m = kCrossingMargin * zoom;
    NetRandom& random = THEROLE->random;
    // A line at right angles to a drawn direction, at a drawn distance from the centre.
    const float a = kPi / 4 + random.getF(kHalfPi);
    const float d = random.getF(0.375f * h);
    const V3 through(d * std::cos(a), d * std::sin(a), 0);
    // Where the ray from the line's drawn point in direction `angle` leaves the view widened by `margin`.
    const auto edge = [&](float angle, float margin) {
        return pointOnRectEdge(through.x, through.y, 0, angle, view.left - margin, view.top + margin,
                               view.right + margin, view.bottom - margin);
    };
    const float forward = k % 2 == 0 ? a + kHalfPi : a - kHalfPi;
    const V3 from = edge(forward + kPi, m);
    const V3 wait = edge(forward, -kWaitInside * zoom);
    const V3 to = edge(forward, m);
    double pause = 0;
    auto* portal = Formation::addMember<GroupSpawner>(root, [&](GroupSpawner& s) {
        pause = 0.5 + random.getF(0.5f);
        s.construct(kFirstRelease, pause, 1.0, 1, 1);
    });
    Navigator& navigator = *portal->navigator;
    navigator.jumpTo(from, 0, nullptr);
    const auto lineTo = [&](const V3& target) {
        Formation::command<NavGotoLine>(
            navigator, [&](NavGotoLine& c) { c.setParameters(kCrossingSpeed, false, target); }, Formation::none);
    };
    lineTo(wait);
    const double lastRelease = kFirstRelease + (kMembers - 1) * pause + kReleaseSlack;
    const double arrival = double((wait - from).length() / kCrossingSpeed);
    Formation::command<NavDelay>(
        navigator, [&](NavDelay& c) { c.setParameters(std::max(0.0, lastRelease - arrival)); }, Formation::none);
    lineTo(to);
    for (int32_t j = 0; j < kMembers; ++j) {
        Enemy* member = nullptr;
        if (j == 0 || j == 3) {
            member = Formation::make<Chick>(Formation::constructEnemy);
        } else {
            auto* shell = Formation::make<EggshellVariant>([](EggshellVariant& e) { e.construct(0.8f, 0); });
            auto* pilot = Formation::make<ChickenPilot>(Formation::constructEnemy, [&](ChickenPilot& p) {
                p.setBodySkin(Chicken::BODY_PILOT, int32_t(random.getI(48)));
                p.setFaceSkin(1);
                p.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
            });
            pilot->navigator->setOrientation(Navigator::ORIENT_TILT_HALF);
            Formation::enclose(*shell, *pilot);
            member = shell;
        }
        portal->addMember(member);
        member->navigator->setOrientation(Navigator::ORIENT_NONE);
    }
}
