/*
 * Supplies the measurements and shared steps from which waves build their formations. The
 * constructor captures the view and the two layers once, so later changes of the view do not reach
 * an existing Formation.
 */
#include "waves/Formation.h"

#include <cmath>

#include "core/MathConstants.h"
#include "enemies/Eggshell.h"
#include "objects/NavGotoBezierRandom.h"

#include "objects/NavRemoveOwner.h"
#include "base/SessionWorld.h"

namespace {

constexpr float kSpawnMargin = 50;

}  // namespace

Formation::Formation(SessionWorld& gc)
    : visible(gc.getVisibleRect()), objectLayer(gc.enemyGroup), rearLayer(gc.formationGroup)
{
    w = visible.right - visible.left;
    h = visible.top - visible.bottom;
}

WorldRect Formation::spawnRect(float zoom) const
{
    // The margin grows with the zoom: at zoom 2 each side moves out by 100. Top is the larger y.
    const float m = kSpawnMargin * zoom;
    return {visible.left - m, visible.top + m, visible.right + m, visible.bottom - m};
}

void Formation::appendRemoval(Navigator& navigator)
{
    auto* removal = new NavRemoveOwner;
    registerNewObject(removal);
    navigator.appendCommand(removal);
}

float Formation::clusterCornerRadius() { return float(int32_t(30 / std::sin(kPi / 4))); }

void Formation::enclose(Eggshell& shell, Enemy& content, float top, float bottom)
{
    // The flight limits are fractions of the view, sideways from -0.8 to 0.8.
    content.navigator->setLoopMode(2);
    shell.setContent(&content);
    command<NavGotoBezierRandom>(
        *content.navigator, [=](NavGotoBezierRandom& c) { c.setParameters(100, false, -0.8f, top, 0.8f, bottom, 200); },
        none);
}
