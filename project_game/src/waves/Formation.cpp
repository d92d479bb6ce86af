#include "waves/Formation.h"

#include "session/GameController.h"

Formation::Formation(GameController& gc) : objectLayer(gc.enemyGroup), rearLayer(gc.formationGroup)
{
    const WorldRect visible = gc.getVisibleRect();
    w = visible.right - visible.left;
    h = visible.top - visible.bottom;
}
