#pragma once
#include <cstdint>

#include "objects/GameObject.h"

class Weapon;

// The player's ship, in the least form the pick-ups and weapons need: its life state, the installed weapon
// (a child, so it ticks with the ship), the weapon heat reserve with the overheated flag, and the centre
// circle that collects pick-ups. Its flight, docks, super weapon and visual are not part of this form.
class PlayerObject : public GameObject {
    VYR_CLASS(PlayerObject)
public:
    enum State : int32_t { STATE_WAITING = 1, STATE_FLYIN = 2, STATE_ALIVE = 3, STATE_DYING = 4, STATE_OUT = 5 };
    // The heat reserve is kept in millionths of the full reserve.
    static constexpr int32_t kFullReserve = 1000000;
    static constexpr float kCollectorRadius = 18.0f;

    // Faces the starfield's direction, then ticks its state and children (the weapon).
    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;

    virtual void local_construct(PlayerInfo* owner);
    void local_setHeatReserve(float value);
    void local_setOverheated(bool flag);
    void local_installWeapon(int32_t type, int32_t level);

    // Replicated: the ship of the player, with its pick-up circle.
    void construct(PlayerInfo* owner);
    // Replicated: the reserve (0..1, clamped).
    void setHeatReserve(float value);
    void setOverheated(bool flag);
    // Replicated: a new weapon of the type at the level replaces the installed one.
    void installWeapon(int32_t type, int32_t level);

    float getHeatReserve() const { return static_cast<float>(heatReserve) / kFullReserve; }
    bool isOverheated() const { return overheated != 0; }
    bool isAlive() const { return state == STATE_ALIVE; }

    Weapon* weapon = nullptr;
    int32_t heatReserve = kFullReserve;
    int32_t overheated = 0;
};
