#include "waves/Formation.h"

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
