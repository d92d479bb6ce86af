#pragma once
#include <cstdint>

#include "base/Bullet.h"
#include "core/ErrorManager.h"
#include "effects/BezierPath.h"
#include "media/Renderable.h"

class TrailSkin;

// A swarm missile: a glowing trail that follows a curved path laid out by its weapon at launch, then flies straight
// on. Its head advances at its speed and its tail follows one trail length behind; it does not steer, but hits the
// nearest target circle that crosses the stretch of path just behind its head. On a hit the head stops at the
// impact, the trail drains into it, and the missile goes when its tail arrives.
class BulletSwarm : public Bullet {
    VYR_CLASS(BulletSwarm)
public:
    BulletSwarm();

    void tick(double time, double dt) override;
    // The trail, then (with detailed graphics) the glow at the head.
    void render() override;
    void netReplicate(Packet& packet) override;
    void local_onCollideAt(CollisionCircle* circle, const V3& at) override;

    void local_launch(PlayerInfo* owner, const V3& at, float angle, float launchSpeed);
    void local_addPathPoint(const V3& point, const V3& handle);
    void local_setImpact(float distance);
    // Replicated launch; x, y, the heading and the speed travel as 16-bit floats, z arrives as 0. The first tick
    // places the missile on its path.
    void launch(PlayerInfo* owner, const V3& at, float angle, float launchSpeed);
    // Replicated: a waypoint and its handle in the launch frame (+x along the launch heading; z is not sent).
    void addPathPoint(const V3& point, const V3& handle);
    // Replicated: the hit lies this far along the path.
    void setImpact(float distance);

    // The trail's length: the width of its frame.
    float trailLength() const;

    float backFraction = 0.5f;
    float trailWidth = 1.0f;
    Renderable glow;
    BezierPath path;
    uint8_t hasOwner = 0;
    uint8_t hit = 0;
    float impactDistance = 99999.0f;
    float travelled = 0;
    V3 start;
    float speed = 0;

protected:
    // The trail's frame and the glow's (required resources).
    void setLooks(const char16_t* trailFrame, const char16_t* glowFrame);

private:
    TrailSkin* trail() const;
    void showFlight(float head, float tail);
    // Server: removal once the flight is over, and before a hit the test of the stretch behind the head (a server
    // part run on a client is fatal under the calling tick's label and file).
    void server_fly(float head, const V3& headPoint, const V3& tailPoint, const CodeSite& tick);
};
