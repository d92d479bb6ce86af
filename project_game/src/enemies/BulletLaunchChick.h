#pragma once
#include <cstdint>
#include <string>

#include "base/Bullet.h"
#include "core/ErrorManager.h"

// A chick thrown as a projectile: flies straight, hits the first ship circle its swept test finds within 10
// units, and on the clients spins and, at high detail, sheds feathers now and then.
class BulletLaunchChick : public Bullet {
    VYR_CLASS(BulletLaunchChick)
public:
    static constexpr float kHitMargin = 10.0f;

    BulletLaunchChick();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    // Launch body: position, heading and speed; the clients hear a cry from the bird's sound group.
    void local_launch(const V3& at, float angle, float launchSpeed);
    // Replicated launch; x, y, angle and speed travel as 16-bit floats, z arrives as 0.
    void launch(const V3& at, float angle, float launchSpeed);

    double featherTimer = 0;
    double featherInterval = 0.05;
    float speed = 0;
    // Radians per second, one to two turns in either sense, different on every peer.
    float spin = 0;

protected:
    // The bird's look: its sprite, the group its cry comes from, the odds (one in `odds` rolls) that feathers
    // come off, and their kind.
    void setBird(const std::u16string& frame, const std::u16string& cries, uint32_t odds, int32_t kind);
    // The flight of both birds: the server's hit test, failing under the calling tick's label and file, then on
    // the clients the spin and the feathers.
    void fly(double dt, const CodeSite& tick);

private:
    // Clients at high detail: every feather interval one roll decides whether one to three feathers come off.
    void shedFeathers(double dt);

    std::u16string cryGroup;
    uint32_t featherOdds = 8;
    int32_t featherKind = 6;
};
