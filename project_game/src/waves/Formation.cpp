#include "waves/Formation.h"

#include <cmath>

#include "core/MathConstants.h"

#include "objects/NavRemoveOwner.h"
#include "session/GameController.h"

Formation::Formation(GameController& gc) : objectLayer(gc.enemyGroup), rearLayer(gc.formationGroup)
{
    const WorldRect visible = gc.getVisibleRect();
    w = visible.right - visible.left;
    h = visible.top - visible.bottom;
}

void Formation::appendRemoval(Navigator& navigator)
{
    auto* removal = new NavRemoveOwner;
    registerNewObject(removal);
    navigator.appendCommand(removal);
}

float Formation::clusterCornerRadius() { return float(int32_t(30 / std::sin(kPi / 4))); }
