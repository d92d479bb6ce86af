#pragma once
#include <cstdint>

#include "core/InterpolatedAngle.h"
#include "core/ObjectLink.h"
#include "core/V3.h"
#include "core/VyrBase.h"
#include "base/ObjectRef.h"

class GameObject;
class NavCommand;
class NavStatic;
class Renderable;

// Moves its host by a queue of navigation commands that run one after the other. The queue is the
// navigator's child list and its first child the active command; the command that ran before is kept
// (still ticked) as the previous one, so a new command starts from its pose and can fade in over its
// continuing motion. Every peer holds the same queue through replicated calls; only the server decides
// when a command is finished and starts the next one. The host ticks the navigator and copies
// `position` and `angle` every frame.
class Navigator : public VyrBase {
    VYR_CLASS(Navigator)
public:
    // How `angle` follows `heading`.
    enum Orientation : int32_t {
        ORIENT_NONE = 0,
        ORIENT_TILT_HALF = 1,
        ORIENT_TILT_QUARTER = 2,
        ORIENT_TILT_EIGHTH = 3,
        ORIENT_TILT_SIXTEENTH = 4,
        ORIENT_HEADING = 5,
        ORIENT_HEADING_KEEP_GROUP = 6,
        ORIENT_BACKWARDS = 7
    };

    // How the commands repeat: 0 not, 1 for ever, more a count of rounds left (the level editor offers these).
    static constexpr int32_t kLoopModeCount = 5;

    Navigator();

    // Replicated calls (wrapper, then the body every peer runs).
    void setHost(GameObject* host);
    virtual void local_setHost(GameObject* newHost);
    // Clears the queue and holds the pose, so the next appended command starts from it.
    void jumpTo(const V3& point, float angle, Renderable* formation);
    void local_jumpTo(const V3& point, float angle, Renderable* formation);
    // Holds the pose until the queued commands take over, so the next of them starts from it (a hold there
    // becomes the previous command; the queue is kept). Made of replicated calls: the server gives it alone.
    void startFrom(const V3& point, float angle);
    // 0 runs every command once; 1 repeats the queue for ever; k >= 2 runs the first k - 1 commands
    // once and repeats the rest.
    void setLoopMode(int32_t mode);
    void local_setLoopMode(int32_t mode);
    void setOrientation(int32_t mode);
    void local_setOrientation(int32_t mode);
    void appendCommand(NavCommand* command);
    void local_appendCommand(NavCommand* command);
    void setActiveCommand(NavCommand* command);
    void local_setActiveCommand(NavCommand* command);
    // Retires the previous command (destroyed, or queued again when looping) and keeps this one.
    void setPreviousCommand(NavCommand* command);
    void local_setPreviousCommand(NavCommand* command);
    // Destroys every queued command and the previous one.
    void clear();
    void local_clear();

    NavCommand* activeCommand() const;
    NavCommand* previousCommand() const;

    void tick(double time, double dt) override;
    // Debug drawing of the active command.
    void render() override;
    void netReplicate(Packet& packet) override;

    V3 position;
    float angle = 0;
    float heading = 0;
    int32_t orientation = ORIENT_HEADING;
    ObjectRef<GameObject> host{this};
    int32_t loopMode = 0;
    InterpolatedAngle angleBlend{InterpolationCurve::Linear, true};
    bool bResetAngleBlend = true;

private:
    // Retirement and starts, decided on the server.
    void runQueue();
    void follow(double time, double dt);
    float orientedAngle() const;
    // A new registered hold.
    static NavStatic* newHold();
    // The hold's pose and its post-replication calls.
    static void placeHold(NavStatic& hold, const V3& point, float angle);
    // Makes the command the previous one (read from a peer's state).
    void keepPrevious(NavCommand* command);

    ObjectLink active{nullptr};
    // Holds the previous command: owned by the navigator (destroyed with it), though no longer one of its
    // children.
    VyrBase retired;
};
