#pragma once
#include <cstdint>

#include "core/ObjectLink.h"
#include "base/GameObject.h"

class CollisionCircle;
class PlayerInfo;
class PlayerShip;

// A pick-up in the play area. Every peer moves it alike; only the server tests it against the player-side
// circles that collect pick-ups, and the first hit runs `collect` on every peer: the collecting player gets the
// points, the kind adds its own reward and the server removes the pick-up. A reserved pick-up can only be
// collected by its reserved player's circles.
class Collectible : public GameObject {
    VYR_CLASS(Collectible)
public:
    // The sides of the play area, as the floor and open-side numbers of the falling pick-ups use them.
    enum Side : int32_t { SIDE_LEFT = 0, SIDE_TOP = 1, SIDE_RIGHT = 2, SIDE_BOTTOM = 3, SIDE_NONE = 4 };

    Collectible();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    // The body of `collect`: the points to the collecting circle's player; the server removes the pick-up.
    virtual void onCollected(CollisionCircle* circle);

    // Replicated: runs onCollected on every peer.
    void collect(CollisionCircle* circle);
    // Replicated: only circles of this player (none: everybody's) collect the pick-up.
    void setReservedCollector(PlayerInfo* player);
    void local_setReservedCollector(PlayerInfo* player);
    PlayerInfo* getReservedCollector() const;

    // The first circle of the controller's player-side list that takes the pick-up now, or null.
    CollisionCircle* findCollector();

    ObjectLink reservedCollector{this};

protected:
    // The player owning the circle's host, or null.
    static PlayerInfo* playerOf(const CollisionCircle* circle);
    // The ship of the circle's player when it carries a weapon, or null.
    static PlayerShip* armedShipOf(const CollisionCircle* circle);
    // Whether a kind's type is still unset on a peer that was sent the pick-up without its set-up call: a host's
    // message, which must end no game. The server sets up every pick-up it makes, so there an unset type is fatal.
    static bool sentWithoutSetup(bool typeUnset);
    // Marks the pick-up for removal; a decision of the server, delivered to the clients by the deletion.
    void remove() { bPendingDelete = true; }
    // Refreshes the visible flag once per engine frame.
    void refreshVisibility();
    // Whether the pick-up is outside the play area past a side other than `openSide` and still moving outward.
    bool isLeaving(const V3& velocity, float bottom, int32_t openSide) const;
    // Moves by velocity x step with no gravity; the server removes the pick-up once it left the view moving away.
    void drift(const V3& velocity, double step);
    // The velocity of a dropped pick-up: along the starfield's target direction reversed, at a shared random
    // 50 to 100 units per second.
    static V3 dropVelocity();

private:
    bool mayCollect(const CollisionCircle& circle, float margin) const;
};
