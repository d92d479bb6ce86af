/*
 * Animates an offset from a start to a stop value and places the pose at that offset on a shared
 * path. The parameters set the animator's speed and curve, local_start puts it at the beginning,
 * and apply ticks it, reads the pose and reports the end. The half-turn flag is separate and can
 * change during a run.
 */
#include "objects/NavFollowPathTurning.h"

#include <cmath>

#include "core/Packet.h"
#include "objects/ActionNavigationCalls.h"
#include "base/DebugDrawing.h"
#include "objects/HelperPath.h"

VYR_REGISTER(NavFollowPathTurning, NavCommand);

void NavFollowPathTurning::setParameters(HelperPath* helper, float start, float stop, InterpolationCurve interpolation,
                                         float speed, bool bTimeBased)
{
    RPCNavFollowPathTurningSetParameters(this, helper, start, stop, static_cast<int32_t>(interpolation), speed,
                                         bTimeBased)
        .invoke();
}

void NavFollowPathTurning::local_setParameters(HelperPath* helper, float start, float stop, int32_t interpolation,
                                               float speed, bool bTimeBased)
{
    pathHelper = helper;
    startOffset = start;
    stopOffset = stop;
    offsetAnimator.type = static_cast<InterpolationCurve>(interpolation);
    if (bTimeBased) {
        offsetAnimator.speed = speed;
        return;
    }
    // Converts path units per second into a fraction of the way per second: from 0.2 to 0.7 on a
    // path of length 400 is 200 units, so speed 50 becomes 0.25, or 4 seconds with linear easing.
    // The length is read only here, so the helper needs its points before this call.
    const double length = std::fabs(static_cast<double>(stop) - start) * (helper ? helper->path.totalLength : 0.0f);
    offsetAnimator.speed = static_cast<float>(speed / length);
}

void NavFollowPathTurning::setHalfTurn(bool flag) { RPCNavFollowPathTurningSetHalfTurn(this, flag).invoke(); }

void NavFollowPathTurning::local_setHalfTurn(bool flag) { bHalfTurn = flag; }

void NavFollowPathTurning::local_start(const V3&, float, Renderable*)
{
    offsetAnimator.setValue(startOffset);
    offsetAnimator.setTarget(stopOffset, 0);
}

void NavFollowPathTurning::apply(double time, double dt)
{
    offsetAnimator.tick(time, dt);
    // Without a path the command holds its pose until the offset has arrived.
    if (pathHelper) {
        position = pathHelper->evaluate(offsetAnimator.value, &angle);
        // This must stay inside the path branch, after evaluate has been given the angle to fill.
        // Applied to a held pose, it would add another half turn every tick.
        if (bHalfTurn) {
            angle += kPi;
        }
    }
    // Checked after the pose is taken, so the last tick still places the object at the arrived
    // offset.
    if (offsetAnimator.progress >= 1.0f) {
        bDone = true;
    }
}

bool NavFollowPathTurning::lacksItsPath() const { return pathHelper && pathHelper->path.isEmpty(); }

void NavFollowPathTurning::render()
{
    if (pathHelper && isDebugDrawing()) {
        pathHelper->drawFollowed(formation());
    }
}

void NavFollowPathTurning::netReplicate(Packet& packet)
{
    NavCommand::netReplicate(packet);
    VyrBase* helper = pathHelper;
    packet.doPointer2(helper, &HelperPath::classRecord);
    offsetAnimator.replicateWithType(packet);
    packet.doFloat16(startOffset);
    packet.doFloat16(stopOffset);
    packet.doBool(bHalfTurn);
    if (!packet.bWriting && !packet.failed()) {
        pathHelper = static_cast<HelperPath*>(helper);
    }
}
