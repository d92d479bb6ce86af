/*
 * Follows one touch from press to release and derives its position, velocity and click or drag on
 * the virtual screen. moveTo() and end() store window positions with the number of the frame that
 * will handle them; tick() then converts them and advances the state by at most one step, and
 * onStateChange() sets the flags for that state.
 */
#include "media/TouchRecord.h"

#include "core/Vyr.h"
#include "media/VyrInput.h"

namespace {
int32_t serialCounter = 0;
constexpr float kSlowestVelocity = 10;
constexpr int32_t kVelocityFrames = 10;

V3 toVirtual(const V3& windowPos) { return vyr->pInput->windowToVirtual(windowPos); }
}  // namespace

TouchRecord::TouchRecord() : serial(serialCounter++) {}

void TouchRecord::moveTo(float x, float y, double now, int32_t nextFrame)
{
    // Only a frame's first move saves the previous position: going from 5 to 10 and then 15 within
    // one frame leaves prevPos at 5, so velocity spans the whole move.
    if (moveFrame != nextFrame) {
        prevPos = pos;
        prevTime = time;
        moveFrame = nextFrame;
    }
    time = now;
    pos = {x, y, pos.z};
}

void TouchRecord::end(float x, float y, double now, int32_t nextFrame)
{
    prevTime = time;
    time = now;
    endFrame = nextFrame;
    pos = {x, y, pos.z};
    tag = -1;
}

void TouchRecord::tick(double t, double dt)
{
    VyrBase::tick(t, dt);
    const int32_t frame = vyr->frameCounter;
    const V3 old = logicalPos;
    logicalPos = toVirtual(pos);
    logicalDelta = logicalPos - old;
    // The press and release frames give no velocity, and the time test prevents a division by
    // zero.
    if (moveFrame == frame && startFrame != frame && endFrame != frame && time - prevTime > 0) {
        velocity = (logicalPos - toVirtual(prevPos)) * static_cast<float>(1 / (time - prevTime));
        if (velocity.length() < kSlowestVelocity) {
            velocity = V3();
        }
    }
    // A touch last moved at frame 20 loses its velocity at frame 31.
    if (frame > moveFrame + kVelocityFrames) {
        velocity = V3();
    }
    switch (state) {
    case PHASE_NEW:
        if (reached(startFrame, frame)) {
            gotoState(PHASE_PRESSED, 0);
        }
        break;
    case PHASE_PRESSED:
        // A touch that ends in the frame it began still spends one tick pressed before it is
        // released.
        gotoState(reached(endFrame, frame) ? PHASE_RELEASED : PHASE_HELD, 0);
        break;
    case PHASE_HELD:
        if (!bDragged && (pos - startPos).length() > kDragDistance) {
            bDragged = true;
        }
        if (reached(endFrame, frame)) {
            gotoState(PHASE_RELEASED, 0);
        }
        break;
    default:
        // A released touch lasts until its next tick, which marks it for deletion.
        bPendingDelete = true;
        break;
    }
}

void TouchRecord::onStateChange()
{
    bPressed = bReleased = bDown = false;
    switch (state) {
    case PHASE_PRESSED:
        startLogicalPos = logicalPos;
        // The first conversion has no earlier touch position to compare with, so its delta is
        // dropped.
        logicalDelta = V3();
        bPressed = bDown = true;
        break;
    case PHASE_HELD:
        bDown = true;
        break;
    case PHASE_RELEASED:
        bReleased = true;
        // Dragging is detected only while held, so a touch released straight from pressed counts
        // as a click.
        bClicked = !bDragged;
        break;
    default:
        break;
    }
}
