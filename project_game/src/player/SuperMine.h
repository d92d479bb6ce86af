#pragma once
#include "base/GameObject.h"

// The mine bomb: it pulls energy in where it was dropped for a second (server time), then goes off in a super
// weapon's blast.
class SuperMine : public GameObject {
    VYR_CLASS(SuperMine)
public:
    void tick(double time, double dt) override;

    void local_construct(PlayerInfo* owner, const V3& at);
    void local_explode();
    // Replicated: the owner and the place (z is not sent).
    void construct(PlayerInfo* owner, const V3& at);
    // Replicated: the blast.
    void explode();

    double fuse = 1.0;
};
