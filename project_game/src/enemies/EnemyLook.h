#pragma once
#include <cstdint>
#include <string>

#include "core/V3.h"

class Enemy;
class GameObject;
class InterpolatedValue;
class InterpolatedVector;
class Navigator;
class Renderable;
class Skin;
class SpriteQuad;
class Texture;

// Helpers the ordinary enemies share: where the campaign stands, flapping frames, knock-backs, spins from
// off-centre hits, the drop heading, and sounds by name where the game is shown.

// The planet index (0..11) and the campaign progress (wave / 119, 0..1) of the current game; zero without one.
struct CampaignPlace {
    int32_t planet = 0;
    float progress = 0;
};
CampaignPlace campaignPlace();

// The frame of a flapping cycle at `phase` (0..1): the sheet's frames forward, then back (ping-pong); null
// when the sheet has no such frame.
Skin* pingPongFrame(const Texture* sheet, float phase);

// The squash and stretch of a flapping body at `phase` (0..1) around a body of scale `bodyScale`.
V3 squashAndStretch(float phase, float bodyScale);
// The angle a body moved by the navigator is drawn at: the navigator's angle, turned back a quarter when the
// navigator makes the angle the heading (the body's sprite points up).
float drawnAngle(const Navigator& navigator);

// The unit vector from `from` to `to`, or the zero vector when they coincide.
V3 unitTowards(const V3& from, const V3& to);

// Pushes an enemy away from a hit point by `strength` (times the scale of the bullet that hit, when the
// attacker is one); the offset then eases back to zero.
void kickBack(InterpolatedVector& offset, GameObject* attacker, const V3& hitPoint, const V3& centre, float strength);

// The spin rate after a hit at `hitPoint` by a shot travelling along `heading`: a hit off the centre turns
// the object, the more the further off; the rate stays within +- 2 pi per second.
float spinFromHit(float spinRate, const V3& centre, const V3& hitPoint, float heading);

// Plays a sound, or a member of a sound group, panned at a point, where the game is shown (the names are
// looked up there only).
void playNamedSoundAt(const std::u16string& name, const V3& at, float minPitch, float maxPitch);
void playGroupSoundAt(const std::u16string& group, const V3& at, float minPitch, float maxPitch);

// Shakes the camera and the background where the game is shown.
void shakeBackground(float amplitude, float seconds);

// The heading enemies drop their projectiles along: against the starfield's direction of travel.
float dropHeading();

// The burst of a heavy enemy breaking into its next stage, where the game is shown: ten sparks (at a graphics
// detail of 1 or more) and six pieces of debris of the kind thrown upwards.
void stageBreakBurst(const V3& at, int32_t debrisKind);

// A bubble struck at a point: its wobble jumps to 1 and falls back to 0, and it glops where the game is shown.
void wobbleBubble(InterpolatedValue& wobble, const V3& hitPoint);
// The scale of a bubble of `baseScale` at wobble w: it shivers, keeping its area, and settles as w falls.
V3 wobbledScale(float baseScale, float w);

// A boss's going, inside its death body: every enemy bullet vanishes and, on the server, a satellite of a type
// from the local generator drops where it was.
void clearBulletsAndDropSatellite(const V3& at);

// A breathing body moved by its navigator: the phase (0..1) advances by `rate` per second, and with
// c = cos(2 pi phase) the body bobs by `bob` x c below the navigator's position and squashes around `bodyScale`
// (k = 1 + c / 32 wider, 1 / k as tall). Returns c.
float breatheOnNavigator(Enemy& body, float& phase, float rate, float bob, float bodyScale, double time, double dt);

// Server only: the ship of a player drawn from the local generator (null without players), the attacker of
// record when an enemy goes by a rule of its own rather than by a shot.
GameObject* randomPlayersShip();

// Rocks the background where the game is shown (each showing peer on its own): the roll starts at `amplitude`
// and fades out over the seconds.
void rockBackground(float amplitude, float seconds);

// Marks the current wave as one that an enemy escaped from: it earns no clean-sweep bonus.
void spoilCleanSweep();

// Gives the part a bendable strip of the frame ("name:index") as its skin, which the part owns: 16 segments with
// the graphics detail on, else 8, the origin on the middle of its left edge (where a limb joins the body).
SpriteQuad* giveBendableLimb(Renderable& part, const std::u16string& frame);
