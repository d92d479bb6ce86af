#pragma once
#include <cstdint>

#include "base/Bullet.h"
#include "core/ErrorManager.h"
#include "core/InterpolatedValue.h"
#include "effects/LoopedSoundHolder.h"

class CollisionCircle;
class Packet;
class Quad;
class Sound;

// What the standing beams of enemies and bosses share: a life whose progress runs from 0 to 1 at `rate` per
// second with a fade over the share `fade` of it at each end, an anchor (the one that fired the beam) without
// which the beam goes, a looped sound that starts with the beam and fades when the fade-out begins, and a
// reference frame for the skin every peer builds. A beam hits the ships' circles on the server and is not
// removed by a hit, so it hits again at every tick while a ship stays in it.
class BulletBeam : public Bullet {
public:
    BulletBeam(const char16_t* sound, const char16_t* frame, float pitch);

    // (x - a) / (b - a) clamped to 0..1; 0 when a equals b.
    static float ramp(float a, float b, float x);
    // The value that eases out from 0 to `full` over the fade-in, holds, and eases back to 0 over the fade-out.
    float eased(float full) const;
    // Whether the life is between its two fades.
    bool holding() const;

    Sound* loopSound = nullptr;
    const Quad* pRefQuad = nullptr;
    float soundPitch = 1.0f;
    LoopedSoundHolder loopSoundHolder;
    ObjectLink anchor{this};
    float progress = 0;
    double rate = 0;
    double fade = 0;

protected:
    // The launch every beam shares: no owner, the anchor, the position, the timing and the loop fading in.
    void startLife(GameObject* anchorObject, const V3& at, double lifeRate, double lifeFade);
    // Heading, direction and rotation about z.
    void turnTo(float angle);
    // The sweep of the chained beams: from the start angle to the end angle the shorter way, at the beam's rate.
    static void startSweep(InterpolatedValue& sweep, float startAngle, float endAngle, double lifeRate);
    // The heading follows the sweep, ticked by the step.
    void followSweep(InterpolatedValue& sweep, double time, double dt);
    // Moves the life on by the step; the progress before it.
    float advanceLife(double dt);
    // Server: with `test`, the first hittable ship circle that `hits` finds is hit; then the beam goes when
    // its life is over or its anchor is gone. Whether it goes. Run on a client, fatal under the calling tick's label.
    template <class Hits>
    bool server_hitAndExpire(bool test, Hits hits, const CodeSite& tick)
    {
        if (!server_running(tick)) {
            return false;
        }
        CollisionCircle* hit = test ? server_firstPlayerCircle(hits) : nullptr;
        if (hit) {
            onCollide(hit);
        }
        return server_expire();
    }
    // Clients: when the fade-out began in this step, the loop fades over it.
    void fadeLoopAtFadeOut(float previous);
    // The life after the object's fields (`extra` before it, when given).
    void replicateLife(Packet& packet, float* extra);
    // The skin as the object's own.
    void installSkin(Skin* skin);
    // Fatal under the caller's label and file when the class gave the beam no reference frame to build its skin from.
    void checkRefQuad(const CodeSite& at) const;

private:
    // Whether this is the server's copy in a game.
    bool server_running(const CodeSite& tick) const;
    bool server_expire();
    template <class Hits>
    CollisionCircle* server_firstPlayerCircle(Hits hits) const;
};

#include "base/SessionWorld.h"

template <class Hits>
CollisionCircle* BulletBeam::server_firstPlayerCircle(Hits hits) const
{
    for (BasicLink* entry = SessionWorld::current()->playerCircles.firstChild; entry; entry = entry->next) {
        CollisionCircle* circle = hittable(entry);
        if (circle && hits(*circle)) {
            return circle;
        }
    }
    return nullptr;
}
