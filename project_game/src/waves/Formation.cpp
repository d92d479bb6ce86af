#include "waves/Formation.h"

#include <cmath>

#include "core/MathConstants.h"
#include "enemies/Chicken.h"
#include "enemies/Eggshell.h"
#include "objects/NavGotoBezierRandom.h"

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

void Formation::enclose(Eggshell& shell, Chicken& content)
{
    content.navigator->setLoopMode(2);
    shell.setContent(&content);
    command<NavGotoBezierRandom>(
        *content.navigator,
        [](NavGotoBezierRandom& c) { c.setParameters(100, false, -0.8f, 0.8f, 0.8f, -0.5f, 200); }, none);
}
