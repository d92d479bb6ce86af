#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/Matrix4.h"
#include "core/V3.h"
#include "media/Renderable.h"

class Enemy;
class GameObject;
class Navigator;
class Packet;
class SpriteQuad;
class Texture;

// The drawn figure of the two big chicken bosses: a body, two bendable arms (the second mirrored), two swinging
// legs and a head that shows one frame of its sheet, all carried by the boss's transform. It walks on the spot
// (a two-second step cycle that bobs and squashes it and swings its limbs), winces when hit, and loses feathers
// to hits. The step phase is the boss's replicated state; everything else is drawn on each peer alone.
class SpecialBossFigure {
public:
    // Looks that differ between the two bosses at their death.
    struct DeathLook {
        const char16_t* ring;
        int32_t ringRepeats;
        uint32_t ringColour;
        uint32_t outerFlare;
        uint32_t innerFlare;
        const char16_t* cry;
        // The cry's pitch offset (-0.5 plays it at half the pitch).
        float cryPitch;
    };

    // The parts from the sprites "<prefix>Body:0", "<prefix>Limbs:0..2" and the sheet "<prefix>Head".
    explicit SpecialBossFigure(const std::u16string& prefix);

    // What the two bosses carry and drop when they die: a gift and food (one each of three kinds, five of a random
    // kind and ten more).
    static void carryRewards(Enemy& boss);
    // The three circles the two bosses share (body and arms), and the head's when asked, on every peer.
    static void addCircles(GameObject& boss, bool withHead);

    // Half the visible width and height, which the two bosses' scripts measure their flights by.
    static V3 halfView();
    // Appends a flight at 100 units per second, eased in and out, to a random point of the upper screen (x within
    // 80 % of the half-width either side, y from the middle up to 80 % of the half-height).
    static void flyToRandomPoint(Navigator& navigator);

    // Clients: the warning ring before an attack, growing to `size` from `at` over 1 / rate seconds.
    static void showWarningRing(const V3& at, uint32_t colour, float size, double rate);

    // Moves the step cycle on by dt and places the boss: bobbed over `at`, turned by `angle`, squashed by the
    // step and by a hit around `bodyScale`. Returns the step's previous phase.
    float walk(GameObject& boss, const V3& at, float angle, float bodyScale, double dt);
    // The cosine of the step cycle: 1 at the bottom of a bob, -1 at the top.
    float stepCosine() const;
    // The step phase as peers send it (16 bits); a received value is kept within the cycle.
    void carryStep(Packet& packet);
    // The arms' bend for the step (from -π/4 to 5π/16) and the wince a hit adds to it at `time`.
    float stepBend() const;
    float winceBend(double time) const;
    // Every part takes the boss's world matrix.
    void setParentMatrix(const Matrix4& m);
    void bendArms(float first, float second);
    void swingLegs(float first, float second);
    // Shows the head's frame (limited to the sheet), changing the skin only when it differs.
    void showHeadFrame(int32_t frame);
    int32_t headFrames() const;
    // The pain of a hit fades by 2 per second.
    void easePain(double dt);
    // Draws the arms, the legs, the body, `overBody` (when given) and the head, in that order.
    void render(Renderable* overBody);

    // Clients: a hit at `hit` makes the figure wince and, at most every 0.1 s of the physical clock, knocks
    // feathers off away from `centre`.
    void takeHit(const V3& hit, const V3& centre);
    // Clients: the feathers, the ring, the flares, the sounds and the shake of the boss's death at `at`.
    void showDeath(const V3& at, float bodyScale, const DeathLook& look) const;

    float stepPhase = 0;
    float pain = 0;
    double lastFeatherTime = 0;
    Renderable body;
    std::array<Renderable, 2> bendLimbs;
    std::array<Renderable, 2> swingLimbs;
    Texture* headSheet = nullptr;
    Renderable head;

private:
    std::array<SpriteQuad*, 2> armStrips{};
    int32_t headFrame = -1;
};
