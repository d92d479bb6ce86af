#pragma once
#include <cstdint>

#include "base/ObjectRef.h"
#include "core/Color.h"
#include "core/V3.h"
#include "core/VyrBase.h"

class GameObject;

// The one collision shape of play: a circle attached to a host object with an offset in the host's local
// space and a base radius, following the host's transform. Circles do not test themselves; the server walks
// the game controller's circle lists and uses the tests here. The swept tests sample the path the circle
// travelled since the frame began, so fast objects do not pass through each other.
class CollisionCircle : public VyrBase {
    VYR_CLASS(CollisionCircle)
public:
    void netReplicate(Packet& packet) override;
    virtual void local_attach(GameObject* newHost, const V3& newOffset, float newBaseRadius);

    void attach(GameObject* newHost, const V3& newOffset, float newBaseRadius);
    // Follows the host: centre, radius and whether the circle overlaps the play area.
    void update();

    bool containsPoint(const V3& p, float margin) const;
    bool sweptContainsPoint(const V3& p, float margin) const;
    bool sweptHitsCircle(const CollisionCircle& other) const;
    // A beam from `origin` at `angle`, `length` long and `halfWidth` wide on each side. The entry distance and
    // angle are given when asked for (the angle only together with the distance).
    bool hitsBeam(const V3& origin, float angle, float length, float halfWidth, bool sweep, float* outDistance = nullptr,
                  float* outAngle = nullptr) const;
    bool isInCone(const V3& origin, float angle, float coneAngle, bool sweep) const;

    // Replicated: the host's takeDamage with this circle as the one hit.
    void damageHost(GameObject* attacker, int32_t damage, int32_t damageKinds, bool cap, const V3& hitPosition);
    void local_damageHost(GameObject* attacker, int32_t damage, int32_t damageKinds, bool cap, const V3& hitPosition);
    void setEnabled(bool flag);
    void setIsObstacle(bool flag);
    void setCollectsPickups(bool flag);
    void setDamageFactor(float factor);

    // The colour of the circle's debug drawing in the engine frame: yellow when it collects pick-ups, else green;
    // a circle that cannot be damaged blinks yellow and red; dark red when disabled; black when its host is
    // intangible (the later rules win).
    UColor debugColour(int32_t engineFrame) const;
    // Draws the circle at its centre in its debug colour, with its damage factor written on it when that is not 1.
    void renderDebug() const;

    V3 centre;
    float radius = 0;
    bool enabled = true;
    bool collectsPickups = false;
    bool isObstacle = false;
    float damageFactor = 1.0f;
    bool inPlayArea = false;
    V3 previousCentre;
    int32_t frame = -1;
    ObjectRef<GameObject> host{this};
    V3 offset;
    float baseRadius = 0;

private:
    // Whether any sample of the path from the centre back towards the previous centre lies within `reach`
    // of the point.
    bool sweepReaches(const V3& p, float reach) const;
};
