/*
 * Caches an object's visible flag per frame and builds on it the test for objects drifting out of
 * view.
 */
#include "base/VisibilityRefresh.h"

#include "base/GameObject.h"
#include "base/WorldRect.h"
#include "core/Vyr.h"

bool isVisibleThisFrame(GameObject& object)
{
    const int32_t frame = vyr ? vyr->frameCounter : 0;
    if (!object.bSkipVisibility && object.visibilityFrame != frame) {
        object.updateVisibility();
        object.visibilityFrame = frame;
    }
    return object.bVisible;
}

bool isVisibleUnlessHidden(GameObject& object) { return object.bHidden ? object.bVisible : isVisibleThisFrame(object); }

bool isLeavingView(GameObject& object, const V3& velocity, const WorldRect& view)
{
    // A hidden object never counts as leaving, whatever its position.
    if (object.bHidden || isVisibleThisFrame(object)) {
        return false;
    }
    const V3& p = object.position;
    // One edge is enough: with the right edge at 10, an object at x 12 leaves at sideways speed 0
    // but not at -1.
    return (p.x > view.right && velocity.x >= 0) || (p.x < view.left && velocity.x <= 0) ||
           (p.y > view.top && velocity.y >= 0) || (p.y < view.bottom && velocity.y <= 0);
}
