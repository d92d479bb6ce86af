#include "waves/WaveSpawnerCrossing.h"

#include <cmath>

#include "base/GlobalFunctions.h"
#include "core/MathConstants.h"
#include "enemies/Chick.h"
#include "enemies/ChickenPilot.h"
#include "enemies/EggshellVariant.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "objects/GroupDelay.h"
#include "objects/GroupSpawner.h"
#include "objects/NavGotoLine.h"
#include "base/SessionWorld.h"
#include "waves/Formation.h"

VYR_REGISTER(WaveSpawnerCrossing, Wave);

namespace {

// How far beyond the view the portals start their crossings.
constexpr float kCrossingMargin = 70;
// How far inside the view they end them: within the area the ships fly in (20, 30 and 50 units inside the sides,
// top and bottom at the normal zoom), where every shot reaches. What a portal still holds when it arrives comes out
// there; beyond that area a member would rest out of every shot's reach, drawn at the top edge or unseen beyond the
// view, and the wave would never end.
constexpr float kCrossingEndInside = 50;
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
    const float inside = -kCrossingEndInside * zoom;
    // Where the ray from the line's drawn point in direction `angle` leaves the view widened by `margin`.
    const auto edge = [&](float angle, float margin) {
        return pointOnRectEdge(through.x, through.y, 0, angle, view.left - margin, view.top + margin,
                               view.right + margin, view.bottom - margin);
    };
    const float forward = k % 2 == 0 ? a + kHalfPi : a - kHalfPi;
    const V3 from = edge(forward + kPi, m);
    const V3 to = edge(forward, inside);
    auto* portal = Formation::addMember<GroupSpawner>(root, [&](GroupSpawner& s) {
        const double pause = 0.5 + random.getF(0.5f);
        s.construct(3.0, pause, 1.0, 1, 1);
    });
    portal->navigator->jumpTo(from, 0, nullptr);
    Formation::command<NavGotoLine>(
        *portal->navigator, [&](NavGotoLine& c) { c.setParameters(kCrossingSpeed, false, to); }, Formation::none);
    for (int32_t j = 0; j < 4; ++j) {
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
