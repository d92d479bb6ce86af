#pragma once
#include <array>
#include <cstdint>

#include "base/GameObject.h"
#include "base/ObjectRef.h"
#include "core/ObjectLink.h"
#include "objects/EnemyAutofireSettings.h"
#include "objects/NavigationHost.h"

class Collectible;
class Navigator;

// The base of everything the players shoot at. It moves by its own navigator, has health that hits lower
// by damage kind and difficulty, dies with points and a kill count for the killer's player, attacks in
// bursts at randomised intervals, takes part in the census of primary and secondary enemies that keeps
// a wave open, and carries pick-ups that it releases when it dies. Damage, death and attacks are
// replicated calls, so every peer applies the same result; the decisions are the server's.
class Enemy : public GameObject, public NavigationHost {
    VYR_CLASS(Enemy)
public:
    // Kinds of pick-up an enemy can carry; the index of `dropChance` and `dropCount`.
    static constexpr int32_t kCarriedKinds = 17;
    enum CarriedKind : int32_t { CARRIED_POWERUP = 0, CARRIED_GIFT = 1, CARRIED_COIN = 6, CARRIED_DRAWN_COIN = 7 };
    static constexpr int32_t kKeyKind = 4;
    // Power-up rations grow tenfold on boss waves.
    static constexpr int32_t kBossRationFactor = 10;
    // Seconds without any primary enemy after which secondary enemies vanish.
    static constexpr double kSecondaryGrace = 2.0;

    Enemy();

    Navigator* getNavigator() const override;

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    int32_t takeDamage(GameObject* attacker, int32_t damage, int32_t damageKinds, bool cap, const V3& hitPosition,
                       CollisionCircle* hitCircle) override;

    // Bodies of the replicated calls, in the order subclasses override them.
    virtual void local_construct();
    virtual void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed);
    virtual void local_onZeroDamageTaken(GameObject* attacker, const V3& hitPosition);
    virtual void local_onDeath(GameObject* attacker);
    virtual void local_vanish();
    virtual void local_attack(const V3& from, int32_t parameter);
    // Moves the carried pick-ups into the world (deciding them first when none are carried); an enemy that
    // is off screen releases nothing.
    virtual void releaseCarried();

    // Replicated calls.
    void construct();
    // A negative contribution adds the new health to the wave's total.
    void setHealth(int32_t newHealth, int32_t contribution);
    void local_setHealth(int32_t newHealth, int32_t contribution);
    void setSecondary();
    void local_setSecondary();
    void onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed);
    void onZeroDamageTaken(GameObject* attacker, const V3& hitPosition);
    void onDeath(GameObject* attacker);
    void vanish();
    void attack(const V3& from, int32_t parameter);
    void addCarried(Collectible* collectible);
    void local_addCarried(Collectible* collectible);
    void createKeyGlow();
    void local_createKeyGlow();

    // Server only: decides the carried pick-ups from the drop table.
    void server_calcCarried();

    ObjectRef<Navigator> navigator{this};
    ObjectLink group;
    bool countsForStatistics = true;
    bool keyEligible = false;
    float keyGlowSize = 0;
    bool isPrimary = true;
    bool isSecondary = false;
    int32_t health = 0;
    int32_t damageCap = -1;
    EnemyAutofireSettings autofire;
    std::array<float, kCarriedKinds> dropChance{};
    std::array<int32_t, kCarriedKinds> dropCount{};
    double nextAttackTime = 0;
    int32_t burstShots = 0;
    // The plain node that holds the carried pick-ups.
    ObjectRef<VyrBase> carried{this};
    ObjectLink keyGlow;
    VyrBase ownedObjects;

private:
    void takeCensus();
    void server_vanishWhenAlone();
    void server_attack(double time);
    // A fresh pause between bursts, from the local generator.
    float drawAttackInterval() const;
    // The damage of a hit after the circle, the kind masks, the difficulty, the players and the options.
    int32_t scaleDamage(int32_t damage, int32_t damageKinds, bool cap, const CollisionCircle* hitCircle) const;
    // Clients with the game's damage indicator on: the damage taken rises in red from the hit.
    void showDamageTaken(int32_t taken, const V3& at);
    // Server only: makes one carried pick-up of the kind (power-ups and gifts within their rations).
    void makeCarriedItem(int32_t kind, int32_t type);
    // Whether fewer power-ups and gifts than `perPlayer` per player (more on boss waves) came this wave.
    bool withinPowerupRation(int32_t perPlayer) const;
    // Creates, registers and sets up one pick-up and puts it into the carried container.
    template <class T, class Setup>
    void carry(bool direct, Setup setup);

protected:
    // Server: asks the session whether this enemy, when it may carry a key, is given one (its key glow).
    void server_offerKey();

    // Keeps a registered object that belongs to this enemy (not in the object tree): it goes when the enemy
    // goes, through the replicated deletion like every registered object.
    void own(VyrBase* object);

    // In a test run a boss says in the log that it was beaten, naming its class, once on every machine that plays
    // its death.
    void logBossBeaten() const;

    // Ticks the navigator and takes its position and, when asked, its angle plus `angleOffset` as the rotation.
    void moveByNavigator(double time, double dt, bool takeAngle, float angleOffset = 0);
};
