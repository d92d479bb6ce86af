/*
 * Passes a flat pose through one array for both directions, so writing and reading share one field
 * order.
 */
#include "effects/ScenePose.h"

#include "core/Packet.h"
#include "media/Renderable.h"

void replicatePose(Packet& packet, Renderable& object)
{
    float pose[5] = {object.position.x, object.position.y, object.rotation.z, object.scale.x, object.scale.y};
    for (float& value : pose) {
        packet.doFloat16(value);
    }
    // A writer leaves the object unchanged, and a failed read keeps the old pose instead of a
    // partial one.
    if (packet.bWriting || packet.failed()) {
        return;
    }
    object.position = V3(pose[0], pose[1], 0);
    object.rotation = V3(0, 0, pose[2]);
    object.scale = V3(pose[3], pose[4], 1);
    object.onXformChanged();
}
