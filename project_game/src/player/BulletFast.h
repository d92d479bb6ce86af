#pragma once
#include <cstdint>
#include <string>

#include "base/Bullet.h"
#include "core/ErrorManager.h"

class CroppedQuad;

// A long, stretched bullet that flies so fast that it may cross a whole target in one frame. Its position is its
// head and its sprite trails behind along the heading. The server tests the segment its body covers and places
// the hit exactly where that segment enters the nearest circle; the bullet then flies on, cut at the hit point on
// the clients, and goes when its tail has passed it, so it seems to disappear into the target.
class BulletFast : public Bullet {
    VYR_CLASS(BulletFast)
public:
    BulletFast();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    // Body of the launch call: owner (whose bullets test the enemy side), position, heading, speed and scale.
    void local_launch(PlayerInfo* owner, const V3& at, float angle, float launchSpeed);
    void local_setHit(float distance);

    // Replicated launch; x, y, heading and speed travel as 16-bit floats, z arrives as 0.
    void launch(PlayerInfo* owner, const V3& at, float angle, float launchSpeed);
    // Replicated: the hit was found this far along the path from the launch point.
    void setHit(float distance);

    // The sprite length: the width of the bullet's frame (0 without one).
    float spriteLength() const;

    uint8_t growFromMuzzle = 1;
    uint8_t cropAtHit = 1;
    float hitLengthFraction = 0.8f;
    float hitWidth = 0;
    float thickness = 1.0f;
    float size = 1.0f;
    uint8_t hit = 0;
    uint8_t hasOwner = 0;
    V3 velocity;
    float hitDistance = 99999.0f;
    float travelled = 0;
    float speed = 0;

protected:
    // Shows the frame (a required resource) as the bullet's own cropped sprite.
    void setSprite(const std::u16string& frame);
    // Server: removal after the hit or out of view, then, before a hit, the segment test; a server part run on a
    // client is fatal under the calling tick's label and file.
    void server_testHits(const CodeSite& tick);

private:
    // The sprite cut at the hit point and, while the bullet leaves the muzzle, behind the muzzle.
    void cropToFlight();

    CroppedQuad* quad = nullptr;
    // The cuts last applied (-1: none yet), so an unchanged sprite is not rewritten.
    float backCut = -1;
    float frontCut = -1;
};
