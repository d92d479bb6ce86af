#pragma once
#include <cstdint>

#include "base/GameObject.h"

// The ship's smart bomb. On the server its tick watches the owner's missile button: a press while the ship is
// alive and the player has missiles spends one and fires, the shot reaching every peer through `fire`. The blast
// that its shots end in clears every enemy bullet and deals 10000 damage to every enemy.
class SuperWeapon : public GameObject {
    VYR_CLASS(SuperWeapon)
public:
    static constexpr int32_t kBlastDamage = 10000;

    void tick(double time, double dt) override;

    // Body of the fire call: the shot from the position (the base fires nothing).
    virtual void local_fire(const V3& at, float angle);
    // Replicated: one shot from the position along the heading (z is not sent).
    void fire(const V3& at, float angle);
    // Replicated: the game object's owner setting (`setPlayerOwner`) through the super weapon's own call.
    void setOwner(PlayerInfo* owner);

    // Inside a body that runs on every peer: the blast of a super weapon's shot at the source's position, with
    // the colour of its ring.
    static void blast(GameObject& source, uint32_t ringColour);

private:
    void serverTick();
};
