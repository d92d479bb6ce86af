#pragma once
#include <cstdint>

#include "base/Bullet.h"
#include "core/ErrorManager.h"

class Texture;

// The family of the satellites' heavy shots, the flu glop and the rocket: an animated shot that flies straight at
// its launch speed, hits the first enemy circle within 20 units and, when it has an owner, leaves a blast (a
// shockwave that the server creates) where it hit.
class BulletBlast : public Bullet {
    VYR_CLASS(BulletBlast)
public:
    static constexpr float kHitMargin = 20.0f;

    BulletBlast() = default;

    void netReplicate(Packet& packet) override;
    // Body of each shot's own launch call.
    void local_launch(PlayerInfo* owner, const V3& at, float angle, float launchSpeed);

    Texture* sheet = nullptr;
    float speed = 0;
    float phase = 0;

protected:
    // The sheet (a required resource) whose frames the shot runs through, from its first frame and a random phase.
    void setSheet(const char16_t* name);
    // The tick of both shots: the server's hit test, failing under the calling tick's label and file, then the
    // clients' animation.
    void fly(double time, double dt, const CodeSite& tick);
    // Clients: the shot's own animation.
    virtual void clientTick(double time, double dt) = 0;
    // Server, for an owned shot: a shockwave at the shot's position growing to the radius at the rate, its damage
    // of the kind falling from `from` to `to`; a refused registration names the calling hit body.
    void server_blast(float radius, int32_t from, int32_t to, int32_t kind, double rate, const CodeSite& hit);
};
