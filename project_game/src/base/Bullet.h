#pragma once
#include <cstdint>
#include <string>

#include "base/GameObject.h"
#include "base/ObjectRegistration.h"
#include "core/ErrorManager.h"

class CollisionCircle;
class SessionScene;
class Texture;
class PlayerInfo;

// The base of every projectile, beam and weapon outlet: the damage a hit deals, of which kinds, and whether the
// hit removes the bullet and counts in the shot statistics. Each bullet family moves itself in its own tick and
// tests its targets on the server only; the first hit starts the replicated collision call, so damage,
// statistics and hit effects are computed alike on every peer. Only the server removes bullets.
class Bullet : public GameObject {
    VYR_CLASS(Bullet)
public:
    // Sets the owner on every peer and, on this peer, counts a shot fired when an owned bullet counts as one.
    // Launches run in bodies that run on every peer, so every peer keeps the same count. An owned bullet's damage
    // takes its player's debug damage factor here, at launch, so the hit itself deals the bullet's damage.
    virtual void setPlayerOwner(PlayerInfo* owner);
    // The collision body: the circle's host takes the damage; the server removes a bullet meant to go on a hit;
    // an owned bullet counts the hit and the damage dealt.
    virtual void local_onCollideAt(CollisionCircle* circle, const V3& at);

    // Replicated: a hit on the circle at each peer's own copy of the bullet's position.
    void onCollide(CollisionCircle* circle);
    void local_onCollide(CollisionCircle* circle);
    // Replicated: a hit on the circle at the given point (x and y travel, z arrives as 0).
    void onCollideAt(CollisionCircle* circle, const V3& at);

    float pushFactor = 1.0f;
    bool capFlag = false;
    int32_t damageKind = 0;
    int32_t damage = 1;
    bool removeOnHit = true;
    bool countsAsShot = true;

    // The circle a target-list entry watches, when it can be hit now: enabled, in the play area, its host tangible.
    static CollisionCircle* hittable(BasicLink* entry);

protected:
    // The damage times the owner's debug damage factor (1 unless the debug command gave the player one).
    int32_t withDebugFactor(int32_t base) const;
    // The owner, then position, heading and rotation: the launch every straight-flying bullet shares.
    void launchAlong(PlayerInfo* owner, const V3& at, float angle);
    // The frame (a required resource) as the bullet's fixed skin.
    void setFrame(const std::u16string& frame);
    // Moves along the heading and recomputes the transform.
    void advance(float distance);
    // The tick of the bullets that fly straight: moves; on the server the first circle of the controller's list
    // within the margin is hit (the circles' motion swept when `swept`), then the bullet goes when it is off
    // screen. A server part run on a client is fatal under the label and file of the calling tick.
    void flyAndHit(VyrBase SessionScene::*targets, float distance, float margin, bool swept, const CodeSite& tick);
    // Clients: the phase moved on by `cycles` and wrapped into 0..1; the sheet's frame at that phase becomes the
    // skin.
    void animate(const Texture* sheet, float& phase, float cycles);
    // Server: the first circle of the list (disabled circles, circles outside the play area and those of
    // intangible hosts skipped) that holds the position within `margin` is hit through onCollide; with `swept`
    // the circle's motion since the frame began counts. Whether a circle was hit.
    bool server_hitFirst(VyrBase& targets, float margin, bool swept);
    // Server: the circle of the list (filtered as for server_hitFirst) that the segment from `from` along `angle`
    // of the length and half width enters first, nearer than the `distance` given (on equal distances the earlier
    // circle of the list); then `distance` is how far along, and `entryAngle`, when given, the direction from the
    // circle's centre to the entry. Null when it meets none, and both are left as they were.
    static CollisionCircle* server_firstAlong(VyrBase& targets, const V3& from, float angle, float length,
                                              float halfWidth, float& distance, float* entryAngle = nullptr);
    // Server: marks the bullet for removal when it is off screen (its visibility computed once per frame; a
    // hidden bullet keeps its last). Whether it left.
    bool server_removeWhenOutOfView();
    // Clients at high graphics detail: the effect made by `make` goes into the controller's top effect group.
    template <class Make>
    static void showHitEffect(Make make)
    {
        if (showsHitEffects()) {
            addTopEffect(make());
        }
    }
    static bool showsHitEffects();
    // A client-side effect into the controller's top effect group.
    static void addTopEffect(VyrBase* effect);
    // The direction from the circle's centre to the hit point.
    static float awayFrom(const CollisionCircle* circle, const V3& at);
};
