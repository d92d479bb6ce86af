#pragma once
#include <cstdint>

#include "appdata/GameIds.h"
#include "base/GameObject.h"

class PlayerInfo;

// The base of the ship's primary weapons. On the server its tick reads the owner's fire control: the first
// shot of a press comes once `pressGap` has passed since the last shot and costs half the heat, then one
// full-cost shot follows every `shotInterval` of hold time; the shots reach every peer through `fire`. In a
// local game it samples the weapon's use into the current profile's statistics once per `statInterval`.
class Weapon : public GameObject {
    VYR_CLASS(Weapon)
public:
    using Type = weapons::WeaponType;
    using enum weapons::WeaponType;

    // The least power level of the session under the raised-minimum-level rule.
    static constexpr int32_t kRaisedMinimumLevel = 5;

    // A new, unregistered weapon of the type's class; fatal for a number outside 0..12.
    static Weapon* createByType(int32_t type);
    // The level a weapon is never set below in this session: 5 under the raised-minimum-level rule, else 0.
    static int32_t minimumLevel();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    // Fires from the owner's ship: `fire` with its position and heading.
    virtual void fireFromOwner();
    virtual void onFireStart() {}
    virtual void onFireStop() {}
    // Bodies of the replicated calls below.
    virtual void local_install(PlayerInfo* owner);
    virtual void local_fire(const V3& at, float angle);
    virtual void local_setPowerLevel(int32_t level);

    // Replicated: the owner takes the weapon, at level 0.
    void install(PlayerInfo* owner);
    // Replicated: one shot from the position along the heading (z is not sent).
    void fire(const V3& at, float angle);
    // Replicated: the power level.
    void setPowerLevel(int32_t level);
    int32_t getPowerLevel() const { return powerLevel; }

    int32_t type = NONE;
    double shotInterval = 1.0;
    double pressGap = 0.15;
    double lastShotTime = 0;
    double holdTime = 0;
    float heatCost = 0;
    uint8_t bFiring = 0;
    int32_t powerLevel = -1;
    double statTimer = 0;
    double statInterval = 1.0;

private:
    // The trigger and heat logic of one tick, on the server.
    void serverTick(double time, double dt);
    // One statistics sample per interval of a local game.
    void sampleStatistics(double dt);
};
