#pragma once
#include <cstdint>

#include "objects/Enemy.h"

class Texture;

// A tumbling ice boulder in one of three sizes and five shapes: it flies with its own velocity, falls with a
// constant gravity and spins. Killed, it splits into two rocks one size smaller that carry on to either side of
// its flight, and a killed large rock lets a floating coin go; a rock that strikes a surface hard shatters into
// two or three smaller ones thrown off around the surface normal. It goes once it has left the view moving away.
class IceRock : public Enemy {
    VYR_CLASS(IceRock)
public:
    enum Size : int32_t { SIZE_SMALL = 0, SIZE_MEDIUM = 1, SIZE_LARGE = 2 };
    static constexpr int32_t kChunks = 5;
    static constexpr float kGravity = 64;
    // A strike faster than this shatters the rock.
    static constexpr float kShatterSpeed = 50;

    IceRock();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void local_onDeath(GameObject* attacker) override;
    // A new, unregistered rock of the object's own class: the pieces of a split or a shatter.
    virtual IceRock* createPiece() const;

    // Replicated calls.
    void construct(int32_t size, const V3& at, float speed, float angle);
    void local_constructRock(int32_t size, const V3& at, float speed, float angle);
    // The rock strikes a surface at `at` with `strikeVelocity`; the pieces leave around the normal's angle.
    void bounce(const V3& at, const V3& strikeVelocity, float normalAngle);
    void local_bounce(const V3& at, const V3& strikeVelocity, float normalAngle);

    // A killed large rock lets a floating coin go.
    bool dropsCoin = true;
    int32_t chunk = 0;
    int32_t rockSize = SIZE_LARGE;
    V3 velocity;
    Texture* rockSheet = nullptr;
    float spin = 0;

private:
    // Registers a piece one size smaller at `at`, sends its construct call and adds it to the enemy group.
    void makePiece(const V3& at, float speed, float angle) const;
    void addChunkCircles();
    void server_split();
    // A rock that moves into a terrain of the level strikes it: it goes, shattering first when it was fast.
    void server_meetTerrain();
    void server_dropCoin();
};
