#pragma once
#include <cstdint>

#include "core/InterpolationCurve.h"
#include "core/Matrix4.h"
#include "core/ObjectLink.h"
#include "core/V3.h"
#include "core/VyrBase.h"
#include "base/ObjectRef.h"

class Navigator;
class Renderable;

// One step of a navigator's queue: it produces a pose (position and heading) every tick, in the space
// of a formation it may be attached to, and fades in over the previous command's motion at its own
// rate. It ends when its duration has passed or its own motion says so.
class NavCommand : public VyrBase {
    VYR_CLASS(NavCommand)
public:
    NavCommand();

    // The motion of one tick; concrete commands override it.
    virtual void apply(double time, double dt);
    // Whether the command follows a path that has no points (a peer may send one so): it has nowhere to fly and
    // is done at once, holding its pose.
    virtual bool lacksItsPath() const { return false; }

    // Replicated calls (wrapper, then the body every peer runs).
    // Starts from a pose given in the space of `formation` (or in world space without one).
    void start(const V3& point, float startAngle, Renderable* formation);
    virtual void local_start(const V3& point, float startAngle, Renderable* formation);
    void setNavigator(Navigator* owner);
    void local_setNavigator(Navigator* owner);
    // Prepares the command for another run from the front of the queue.
    void rearm();
    void local_rearm();
    // Seconds until the command is done; negative means no limit.
    void setDuration(double seconds);
    void local_setDuration(double seconds);
    // Fades in along the curve at `rate` influence per second; Hold means no fade-in.
    void setInfluence(InterpolationCurve type, float rate);
    void local_setInfluence(int32_t type, float rate);
    void setAttachedFormation(Renderable* formation);
    void local_setAttachedFormation(Renderable* formation);

    // The pose in world space.
    V3 getPosition() const;
    float getAngle() const;
    Renderable* formation() const;

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    V3 position;
    float angle = 0;
    ObjectLink attachedFormation{nullptr};
    bool bDone = false;
    bool bStartPending = false;
    InterpolationCurve influenceInterpolation = InterpolationCurve::Hold;
    float influenceRate = 0;
    float influence = 1.0f;
    ObjectRef<Navigator> navigator{this};
    double duration = -1.0;
    double elapsed = 0;
    bool bHasFormationTransform = false;
    Matrix4 formationTransform;
    float formationAngle = 0;

private:
    void copyFormation(Renderable* formation);
};
