#pragma once
#include <array>
#include <cstdint>

#include "base/SessionWorld.h"
#include "core/ObjectLink.h"
#include "effects/LoopedSoundHolder.h"
#include "objects/EnemyGroupDamageStage.h"

class Skin;

// The body of the ship boss: an enormous ship at one edge of the view, drawn in two layers (this hull and the
// rear layer it carries along), with eight side cannons, a central mouth and a whole repertoire of attacks
// chosen by number. The encounters turn it with the group's angle offset (`angleOffset`, the facing φ), place
// it at an edge of the view (the face signs) and script which attacks run when; every attack aims relative to
// the firing direction φ - π/2. Minions and feathers it launches become its children and go with it.
class BossHenterprise : public EnemyGroupDamageStage {
    VYR_CLASS(BossHenterprise)
public:
    enum Attack : int32_t {
        ATTACK_CHARGE_WARNING = 0,
        ATTACK_LIGHTNING = 1,
        ATTACK_FEATHER_STORM = 2,
        ATTACK_EGG_PAIR = 3,
        ATTACK_BOLT_FAN = 4,
        ATTACK_CHICK_SWARM = 5,
        ATTACK_CHICKEN_SWARM = 6,
        ATTACK_STAGGERED_WARNING = 7,
        ATTACK_TAPER_PAIR = 8,
        ATTACK_FULL_WARNING = 9,
        ATTACK_TAPER_VOLLEY = 10,
        ATTACK_ENERGY_BALL = 11
    };
    static constexpr int32_t kCannonsPerSide = 4;
    static constexpr int32_t kCannons = 2 * kCannonsPerSide;
    static constexpr int32_t kAimOffsets = 16;
    // The hull's collision circle, in the body's own frame; blasts are placed on its lower rim.
    static constexpr float kHullRadius = 700;
    static constexpr float kHullCentreY = 600;
    // Debris of metal pieces.
    static constexpr int32_t kMetalDebris = 7;
    // The effect groups its looks go to: most of them, and those drawn beneath pick-ups, bullets and enemies.
    static constexpr SessionScene::Group SessionScene::*kEffects = &SessionScene::topEffectGroup;
    static constexpr SessionScene::Group SessionScene::*kLowerEffects = &SessionScene::particleGroup;

    // The session world of the current role; fatal without one.
    static SessionWorld& world();
    // One step of the local generator picks the group of a blast: even, the effects group, odd the lower one.
    static SessionScene::Group SessionScene::*pickBlastGroup();

    BossHenterprise();
    ~BossHenterprise() override;

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;
    void local_attack(const V3& from, int32_t parameter) override;
    void onDamageStageChanged() override;

    // φ - π/2: straight down when the ship faces down from the top edge.
    float firingDirection() const;
    // A world point on the lower rim of the hull at angle a (radians, 3π/2 is the lowest point).
    V3 rimPoint(float angle);
    // Half the arc of the lower rim that blasts spread over: narrower when the ship sits at a side edge.
    float rimHalfArc() const;

    std::array<float, kAimOffsets> aimOffsets{};
    int32_t cannonCounter = 0;
    int32_t faceSignX = 0;
    int32_t faceSignY = 0;
    LoopedSoundHolder engineSound;
    bool engineRevved = false;
    Skin* frontSprite = nullptr;
    ObjectLink backLayer{this};

private:
    // The points an attack starts from, in world coordinates, from the body's current transform.
    struct Muzzles {
        std::array<V3, kCannons> cannonPoints;
        V3 upperMouth;
        V3 lowerMouth;
    };
    Muzzles muzzles();
    // A point of the hull's picture (from its skin's origin) in world coordinates.
    V3 hullPoint(float x, float y);
    // Where minions and bolts leave the mouth for angle a: the lowest point of the ellipse is the lower mouth.
    V3 mouthLaunchPoint(float a);

    void chargeWarning(const Muzzles& m);
    void lightning(const Muzzles& m);
    void featherStorm();
    void eggPair(const Muzzles& m, const V3& soundAt);
    void boltFan(const V3& soundAt);
    void chickSwarm(const V3& soundAt);
    void chickenSwarm(const V3& soundAt);
    void warningBeams(const Muzzles& m, double life, double stagger);
    // Two tapered beams from the pair of adjacent cannons before the counter's, aimed as the last warning showed.
    void taperPair(const Muzzles& m);
    // A tapered beam from every cannon, aimed as the full warning showed.
    void taperVolley(const Muzzles& m);
    // One tapered beam from a cannon along a heading, with its flare.
    void taperBeam(const V3& cannon, float heading);
    // The server's energy ball from the lower mouth; then the boom and the shaking view.
    void cannonShot(const Muzzles& m);
    // An energy ball from `from`, turned towards a random player's ship by at most π/8.
    void server_fireEnergyBall(const V3& from);
    // A point just beyond the edge the ship sits at (or, negated, beyond the opposite edge), spread along it.
    V3 pointBeyondEdge(float along, float across, float edgeFactorX, float edgeFactorY) const;
    // The rising and falling pitch of the engine while the ship moves or rests.
    void revEngine();
};
