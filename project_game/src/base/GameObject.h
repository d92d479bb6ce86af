#pragma once
#include <cstdint>

#include "core/ObjectLink.h"
#include "core/V3.h"
#include "media/Renderable.h"

class CollisionCircle;
class PlayerInfo;

// The base of everything that takes part in play: an owner player, a heading, an intangible flag, the
// damage-kind masks and points of a target, and a container of collision circles that follow the object.
// Its pose replicates compactly (x, y, rotation z and the two scales as 16-bit floats). Decisions that
// change play (crashes, damage) are taken on the server and reach every peer through replicated calls.
class GameObject : public Renderable {
    VYR_CLASS(GameObject)
public:
    GameObject();
    ~GameObject() override;

    void render() override;
    void netReplicate(Packet& packet) override;
    void onXformChanged() override;
    // A delayed state that falls due on the server is spread to every peer: the set-state call, then the
    // state-change call.
    void onDelayedStateDue() override;

    // The damage actually taken; the base object takes none.
    virtual int32_t takeDamage(GameObject* attacker, int32_t damage, int32_t damageKinds, bool cap, const V3& hitPosition,
                               CollisionCircle* hitCircle);
    virtual void local_setIntangible(bool flag);
    virtual void local_onStateChange() {}
    virtual void local_onCrash(CollisionCircle* own, CollisionCircle* other);

    // The owning player; fatal when there is none.
    PlayerInfo* getPlayerOwner() const;
    void setPlayerOwner(PlayerInfo* player);
    void local_setPlayerOwner(PlayerInfo* player);
    // Points scaled by the game's difficulty: x1, x3 or x9.
    static int32_t calcFinalPoints(int32_t points);
    void setIntangible(bool flag);
    void setPosition(float x, float y);
    void local_setPosition(float x, float y);
    void onStateChangeCall();
    // Replicated crash of one of the object's circles into another (none for terrain); a class may send its own call.
    virtual void onCrash(CollisionCircle* own, CollisionCircle* other);
    void setHeading(float angle);
    // On the server (or without a role) the object is marked for removal, which replication carries to every
    // peer; on a client nothing happens.
    void server_remove();

    // Server only: one crash call per own enabled circle, for the first enemy circle its sweep touches.
    void checkCrashCollisions();
    // Appends one node per circle, each watching it, to a circle list (the game controller's lists).
    void listCollisionCircles(VyrBase& list);
    // Inside a body that runs on every peer: creates, registers and attaches a circle and adds it to the
    // container, so that every peer holds it under the same id.
    CollisionCircle* addCollisionCircle(const V3& offset, float baseRadius);

    bool intangible = false;
    bool drawChildrenFirst = false;
    int32_t immuneMask = 0;
    int32_t resistantMask = 0;
    int32_t weakMask = 0;
    int32_t points = 0;
    VyrBase collisionCircles;
    ObjectLink playerOwner;
    float heading = 0;
    V3 direction;
    int32_t visibilityFrame = -1;
};
