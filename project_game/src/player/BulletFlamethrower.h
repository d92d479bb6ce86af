#pragma once
#include <cstdint>

#include "base/Bullet.h"
#include "core/ErrorManager.h"
#include "core/InterpolatedVector.h"

// The flamethrower satellite's flame puff: an invisible zone that runs 400 units in half a second, growing from
// a radius of 16 to 32 while its damage falls from 700 to 100. Every 0.045 s the server hits every enemy circle
// it overlaps (the first hit ends the puff), and on every server tick it erases the enemy bullets it covers.
class BulletFlamethrower : public Bullet {
    VYR_CLASS(BulletFlamethrower)
public:
    static constexpr float kReach = 400.0f;

    BulletFlamethrower();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void local_launch(PlayerInfo* owner, const V3& at, float angle);
    void local_setDamage(int32_t value);

    // Replicated launch; x, y and the heading travel as 16-bit floats, z arrives as 0.
    void launch(PlayerInfo* owner, const V3& at, float angle);
    // Replicated: the damage of the coming hit.
    void setDamage(int32_t value);

    // The puff's radius and damage at the share (0..1) of its run.
    static float radiusAt(float share) { return 16.0f + 16.0f * share; }
    static int32_t damageAt(float share) { return static_cast<int32_t>(700.0f - share * 600.0f); }

    InterpolatedVector path{InterpolationCurve::Linear, 2.0f};
    double hitTimer = 0;
    double hitInterval = 0.045;

private:
    // Server: removal at the end of the run; on each damage beat every overlapped enemy circle is hit (a server
    // part run on a client is fatal under the calling tick's label and file); the enemy bullets within reach go.
    void server_burn(double dt, float radius, float share, const CodeSite& tick);
    // The enemy bullets within the radius go.
    void server_eraseEnemyBullets(float radius);
    // With the engine's debug drawing, the puff shows its reach.
    void showReach(float radius);
};
