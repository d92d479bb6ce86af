#pragma once
#include <cstdint>

#include "core/InterpolatedValue.h"
#include "effects/LoopedSoundHolder.h"
#include "player/Outlet.h"

class BeamVisual;
class Renderable;
class Sound;

// A beam that locks onto the nearest enemy circle inside a cone ahead of it and, at every shot of its weapon,
// damages it. The server aims and hits; clients draw the beam to its target (or to the edge of the view), a
// flare at each end, and play a looped sound that switches between its miss and hit loops as the target comes
// and goes. The target reaches the clients only through `setTarget`.
class OutletContinuous : public Outlet {
    VYR_CLASS(OutletContinuous)
public:
    // What one kind of beam looks and sounds like, and the damage kind it deals.
    struct Look {
        int32_t damageKind;
        const char16_t* missSound;
        const char16_t* hitSound;
        const char16_t* flare;
        float flareScale;
        // 0: the beam is drawn at thickness 1, otherwise at the intensity.
        float thicknessFollowsIntensity;
        uint32_t glintColour;
        BeamVisual* (*makeVisual)();
    };

    explicit OutletContinuous(const Look& look);

    // The aim and, on clients, the beam, its flares and the loop's pan.
    void tick(double time, double dt) override;
    // Also, with the debug drawing on, the hit-test cone.
    void render() override;
    // After the angle offset: the cone, whether firing, the damage and the intensity.
    void netReplicate(Packet& packet) override;
    // Also glints at the hit point.
    void local_onCollideAt(CollisionCircle* circle, const V3& at) override;

    // Server: aims at the nearest candidate in the cone and, with `doDamage`, hits it and counts the shot; a kill
    // re-aims at once, so the beam moves to the next target in the same tick.
    virtual void server_onFire(bool doDamage);
    virtual void local_setup(PlayerInfo* owner, const V3& at, float angle, float cone, int32_t power, float strength);
    void local_setFiring(bool on);
    void local_setTarget(CollisionCircle* circle);

    // Replicated: the owner, the offset on the ship (x and y), the angle offset, the cone's full opening, the
    // damage per shot and the intensity.
    void setup(PlayerInfo* owner, const V3& at, float angle, float cone, int32_t power, float strength);
    // Replicated: the beam lights up (the miss loop starts) or goes out (the target is dropped, the loop fades).
    void setFiring(bool on);
    // Replicated: the circle held (none: a miss); the beam is firing from then on.
    void setTarget(CollisionCircle* circle);

    BeamVisual* beamVisual = nullptr;
    Renderable* muzzleFlare = nullptr;
    Renderable* hitFlare = nullptr;
    Sound* missSound = nullptr;
    Sound* hitSound = nullptr;
    float flareScale = 1.0f;
    float thicknessFollowsIntensity = 1.0f;
    float intensity = 0;
    InterpolatedValue wobble{InterpolationCurve::Linear, 20.0f, false};
    ObjectLink target{this};
    LoopedSoundHolder loopSoundHolder;
    float coneAngle = 0;
    uint8_t firing = 0;
    uint32_t glintColour = 0;

private:
    // Clients: the beam, its flares and the loop follow the ship and the target.
    void showBeam(double time, double dt);
    // The loop of the sound at the pitch of the intensity.
    void playLoop(Sound* sound);
    // Server: the candidate the beam takes now, or none.
    CollisionCircle* server_choose(const V3& from) const;
};
