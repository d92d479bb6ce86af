#pragma once
#include <cstdint>

#include "core/V3.h"
#include "core/VyrBase.h"

// One pointer contact: the left mouse button held in mouse mode, or one touch contact. Its state is the
// phase: 0 new, 1 pressed, 2 held, 3 released. Each poll ticks it one phase step at most, so a contact
// shows bPressed in the frame after it began and bReleased in the frame after it ended.
class TouchRecord : public VyrBase {
public:
    static constexpr int32_t PHASE_NEW = 0;
    static constexpr int32_t PHASE_PRESSED = 1;
    static constexpr int32_t PHASE_HELD = 2;
    static constexpr int32_t PHASE_RELEASED = 3;
    // A contact that strays further than this many window pixels from its start is a drag.
    static constexpr float kDragDistance = 20;

    TouchRecord();

    void tick(double time, double dt) override;
    void onStateChange() override;

    // The contact moved to window position (x, y): a move in a new frame keeps the previous position and time.
    void moveTo(float x, float y, double now, int32_t nextFrame);
    // The contact ended at window position (x, y).
    void end(float x, float y, double now, int32_t nextFrame);

    int32_t serial = 0;
    V3 startPos;
    V3 pos;
    V3 prevPos;
    V3 startLogicalPos;
    V3 logicalPos;
    V3 logicalDelta;
    V3 velocity;
    double time = 0;
    double prevTime = 0;
    VyrBase* handled = nullptr;
    int32_t usage = 0;
    int32_t tag = -1;
    int32_t startFrame = -1;
    int32_t endFrame = -1;
    int32_t moveFrame = -1;
    bool bPressed = false;
    bool bReleased = false;
    bool bDown = false;
    bool bClicked = false;
    bool bDragged = false;

private:
    static bool reached(int32_t frame, int32_t now) { return frame >= 0 && frame <= now; }
};
