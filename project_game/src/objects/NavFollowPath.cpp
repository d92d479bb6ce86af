/*
 * Asks a shared path helper each tick for the pose at a fixed offset, so the motion comes from the
 * helper and not from any progress kept here. The helper may be null, in which case apply leaves
 * the pose alone.
 */
#include "objects/NavFollowPath.h"

#include "core/Packet.h"
#include "objects/ActionNavigationCalls.h"
#include "base/DebugDrawing.h"
#include "objects/HelperPath.h"

VYR_REGISTER(NavFollowPath, NavCommand);

void NavFollowPath::setParameters(HelperPath* helper, float newOffset)
{
    RPCNavFollowPathSetParameters(this, helper, newOffset).invoke();
}

void NavFollowPath::local_setParameters(HelperPath* helper, float newOffset)
{
    pathHelper = helper;
    offset = newOffset;
}

void NavFollowPath::apply(double, double)
{
    // Without a path the command holds its pose.
    if (pathHelper) {
        position = pathHelper->evaluate(offset, &angle);
    }
}

// A null helper does not count as a missing path; only a helper without points does.
bool NavFollowPath::lacksItsPath() const { return pathHelper && pathHelper->path.isEmpty(); }

void NavFollowPath::render()
{
    if (pathHelper && isDebugDrawing()) {
        pathHelper->drawFollowed(formation());
    }
}

void NavFollowPath::netReplicate(Packet& packet)
{
    NavCommand::netReplicate(packet);
    VyrBase* helper = pathHelper;
    packet.doPointer2(helper, &HelperPath::classRecord);
    packet.doFloat16(offset);
    // The reference is replaced only after a successful read, so a failed packet leaves the old
    // helper in place.
    if (!packet.bWriting && !packet.failed()) {
        pathHelper = static_cast<HelperPath*>(helper);
    }
}
