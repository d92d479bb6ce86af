#include "base/VisibilityRefresh.h"

#include "core/Vyr.h"
#include "base/GameObject.h"

bool isVisibleThisFrame(GameObject& object)
{
    const int32_t frame = vyr ? vyr->frameCounter : 0;
    if (!object.bSkipVisibility && object.visibilityFrame != frame) {
        object.updateVisibility();
        object.visibilityFrame = frame;
    }
    return object.bVisible;
}
