#pragma once
#include <cstdint>
#include <string>

#include "core/InterpolatedValue.h"
#include "core/InterpolatedVector.h"
#include "media/Renderable.h"
#include "objects/Enemy.h"

class Texture;

// The main enemy: a chicken that flies where its navigator takes it, bobs and flaps, turns its head, jumps
// back from hits and lays eggs that fall against the direction of flight. Its look is put together from a
// body sheet, a face sheet, the wings and a grey tint chosen by replicated calls, so one class serves every
// costume; the face turns on each client by itself.
class Chicken : public Enemy {
    VYR_CLASS(Chicken)
public:
    // Body kinds (body sheets) and face kinds (face sheets).
    enum BodyKind : int32_t { BODY_PLAIN = 0, BODY_PILOT = 1, BODY_METAL = 2 };
    static constexpr int32_t kFaceKinds = 4;
    // How the face turns: held looking down, to random angles, or after this side's own ship.
    enum TurnMode : int32_t { TURN_HELD = 0, TURN_RANDOM = 1, TURN_FOLLOW_SHIP = 2 };

    Chicken();

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed) override;
    void local_onDeath(GameObject* attacker) override;
    void local_attack(const V3& from, int32_t parameter) override;

    // Replicated calls of the look.
    void setBodySkin(int32_t kind, int32_t frame);
    void local_setBodySkin(int32_t kind, int32_t frame);
    void setBrightness(float grey);
    void local_setBrightness(float grey);
    void setFaceSkin(int32_t kind);
    void local_setFaceSkin(int32_t kind);
    void setTurnMode(int32_t mode);
    void local_setTurnMode(int32_t mode);
    // Applies body kind and frame, face kind and brightness on this peer.
    void updateSkinStyle();

    int32_t healthBase = 100;
    int32_t healthPerPlanet = 100;
    int32_t pointsBase = 1000;
    int32_t pointsPerPlanet = 100;
    // Multiplies the squash and stretch and the point where eggs leave.
    float bodyScale = 1.0f;
    // Wing and bob cycles per second.
    float animationRate = 1.0f;
    std::u16string hitSoundGroup = u"chickenPlucks";
    // The lower end of the pitch spread of the hit and death sounds.
    float voicePitch = 0;
    Texture* wingsSheet = nullptr;
    Texture* faceSheet = nullptr;
    int32_t turnMode = TURN_HELD;
    InterpolatedValue faceAngle{InterpolationCurve::Linear, 2.0f, true};
    double nextTurnTime = 0;
    int32_t bodyKind = BODY_PLAIN;
    uint8_t brightness = 255;
    int32_t bodyFrame = 0;
    int32_t faceKind = 0;
    float phase = 0;
    InterpolatedVector knockBack{InterpolationCurve::QuadOut, 4.0f};
    Renderable wings;
    Renderable face;

protected:
    // The egg-laying sound.
    void playEggDrop(const V3& at, float minPitch, float maxPitch) const;
    // Lays one egg from `from` along `heading`.
    void layEgg(const V3& from, float heading, float speed) const;
    // The speed of the next egg (drawn from the shared generator).
    float drawEggSpeed() const;

private:
    void turnFace(double time);
    void placeSprites(double dt, Skin* wingFrame);
};
