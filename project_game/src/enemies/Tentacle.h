#pragma once
#include <cstdint>

#include "base/LevelObjectLink.h"
#include "core/InterpolatedValue.h"
#include "effects/BezierPath.h"
#include "enemies/TentacleDefinition.h"
#include "objects/Enemy.h"

class Quad;

// A huge tentacle of a level that slides along a path of its level object instead of being steered. Hidden until
// the camera passes its appear distance, it slides out with a roar, stays out, and flinches back a little at
// every hit, pausing before it slides out again, slower. It goes without dying once it leaves the view while out
// or recovering, or when the camera passes its disappear distance. Its extension (how far the tip has come
// along the path) lives in `retraction`'s current value.
// States: 1 waiting, 2 sliding out, 3 out, 4 flinching, 5 paused, 6 recovering.
class Tentacle : public Enemy {
    VYR_CLASS(Tentacle)
public:
    enum TentacleState : int32_t {
        TENTACLE_WAIT = 1,
        TENTACLE_EXTEND = 2,
        TENTACLE_OUT = 3,
        TENTACLE_FLINCH = 4,
        TENTACLE_PAUSE = 5,
        TENTACLE_RECOVER = 6
    };
    static constexpr int32_t kHealth = 50000;
    // Damage since the previous flinch above this makes a flinch ten times as deep.
    static constexpr int32_t kDeepPain = 4000;

    Tentacle();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;

    // Replicated calls. The tentacle is bound to the level object with the editor identity.
    void construct(int32_t editorUID);
    virtual void local_constructTentacle(int32_t editorUID);
    // The extension eases from `from` to `to` over a sixth of a second.
    void setExtensionRange(float from, float to);
    virtual void local_setExtensionRange(float from, float to);

    float extension() const { return retraction.value; }
    float pathLength() const { return path.totalLength; }
    // The path's point at a distance, straight on beyond its ends.
    V3 pathPoint(float distance) const;

    LevelObjectLink editorObject{this, LevelObjectLink::LISTED};
    BezierPath path;
    InterpolatedValue retraction{InterpolationCurve::QuadOut, 6.0f, false};
    int32_t healthAtLastPain = 0;
    // The level object's settings, picture and rail distances, read where the tentacle is bound.
    TentacleDefinition definition;
    const Quad* refQuad = nullptr;
    float appearDistance = 0;
    float disappearDistance = 0;

private:
    void readDefinition();
    void addBodyCircles();
    void buildMesh();
    // The mesh lies along the path from the root at e - L to the tip at e.
    void bend();
    bool moveExtension();
    void server_advance(bool runOver);
    void server_leave();
    void server_enterState();
    void server_flinch();
};
