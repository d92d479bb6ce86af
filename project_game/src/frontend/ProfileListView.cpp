/*
 * Turns a profile's index into the pointer position of its row: index 2 lies at y 135 - 2 * 30 =
 * 75.
 */
#include "frontend/ProfileListView.h"

#include "appdata/Global.h"
#include "scene/Context.h"

V3 ProfileListView::getNavigationPoint(int32_t index)
{
    if (index < 0 || index >= global->profileManager.countProfiles()) {
        return kNoPoint;
    }
    const V3 row(kRowStart, kFirstRowY - kRowStep * static_cast<float>(index), 0);
    return static_cast<Context*>(findContext())->worldToPointer(row);
}
