#include "waves/WaveAmphitheatre.h"

#include <cmath>

#include "core/MathConstants.h"
#include "enemies/Chick.h"
#include "enemies/Chicken.h"
#include "language/TextIds.h"
#include "objects/GroupFirstN.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPathVariant.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WaveAmphitheatre, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveAmphitheatreCreateWave, WaveAmphitheatre, RPCWaveCreateWave);

namespace {

// Arcs present at a time, and their spacing along the column.
constexpr int32_t kArcsShown = 4;
constexpr float kArcSpacing = 0.25f;
// About one enemy per this many units of a quarter circle.
constexpr float kArcEnemySpacing = 60;

}  // namespace

WaveAmphitheatre::WaveAmphitheatre() { titleTextId = TXT_WAVEAMPHITHEATRE; }

float WaveAmphitheatre::arcRadius(int32_t arc, float h) { return 0.575f * h / 5 * float(arc) + 100; }

int32_t WaveAmphitheatre::arcCount(float radius) { return int32_t(radius * kHalfPi / kArcEnemySpacing + 1); }

void WaveAmphitheatre::local_createWave()
{
    Formation formation(controller());
    const float h = formation.h;
    // A straight column from just above the centre to the top edge; it does not move.
    auto* column = formation.addToRear<HelperPath>(
        [&](HelperPath& p) {
            p.setMotion(0, 0, 0);
            p.addPoint(V3(0, 10, 0), V3(0, 0.575f * h / 3, 0));
            p.addPoint(V3(0, 0.575f * h, 0), V3(0, 0.575f * h / 3, 0));
        },
        Formation::none);
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(kArcsShown); });
    for (int32_t arc = 0; arc < kArcs; ++arc) {
        buildArc(formation, *root, *column, arc);
    }
}

void WaveAmphitheatre::buildArc(Formation& formation, GroupFirstN& root, HelperPath& column, int32_t arc)
{
    auto* group = Formation::addMember<EnemyGroup>(root, Formation::constructEnemy);
    Navigator& navigator = *group->navigator;
    navigator.setLoopMode(2);
    navigator.setOrientation(Navigator::ORIENT_NONE);
    navigator.jumpTo(V3(0, 0.8f * formation.h, 0), 0, nullptr);
    // Under loop mode 2 the two commands alternate for ever: once a second the arc takes its place on the column
    // by its index among the arcs present.
    for (int32_t i = 0; i < 2; ++i) {
        Formation::command<NavFollowPathVariant>(
            navigator, [&](NavFollowPathVariant& c) { c.setSpacing(&column, 0, kArcSpacing); },
            [](NavFollowPathVariant& c) {
                c.setInfluence(InterpolationCurve::SineInOut, 1.0f);
                c.setDuration(1.0);
            });
    }
    const float radius = arcRadius(arc, formation.h);
    const int32_t count = arcCount(radius);
    for (int32_t m = 0; m < count; ++m) {
        const float t = count == 1 ? 0.0f : float(m) / float(count - 1);
        const float a = kPi / 4 + t * kHalfPi;
        Enemy* enemy = nullptr;
        if (arc % 2 == 0) {
            enemy = Formation::addMember<Chick>(*group, Formation::constructEnemy);
        } else {
            enemy = Formation::addMember<Chicken>(*group, Formation::constructEnemy, [&](Chicken& c) {
                c.setBodySkin(Chicken::BODY_PLAIN, 12 + 8 * (arc / 2));
                c.setTurnMode(Chicken::TURN_FOLLOW_SHIP);
            });
        }
        enemy->navigator->jumpTo(V3(radius * std::cos(a), radius * (std::sin(a) - 1), 0), a, group);
    }
}
