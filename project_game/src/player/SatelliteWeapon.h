#pragma once
#include <cstdint>

#include "base/ObjectRegistration.h"
#include "base/SessionWorld.h"
#include "effects/LoopedSoundHolder.h"
#include "media/Renderable.h"
#include "objects/Satellite.h"

class Texture;

// The base of the four armed satellites. Docked on a live ship, it fires while its player holds the satellite
// button: the server decides when a held button gives a shot (a spin-up before the first, a gap between bursts,
// an interval within one), counts the shots against the ammunition and tells the satellite when the button goes
// down or up and when a burst starts or stops, so that it can play its looped sounds. The shots, the notifications
// and the count reach every peer as replicated calls; after its last shot the satellite vanishes.
class SatelliteWeapon : public Satellite {
    VYR_CLASS(SatelliteWeapon)
public:
    SatelliteWeapon();

    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    void netPostReplicate() override;
    // The satellite, then its ammunition display.
    void render() override;

    // Replicated: one shot from the position along the heading (z is not sent).
    void fire(const V3& at, float angle);
    // Replicated notifications: the button went down, went up; a burst started, stopped.
    void pressTrigger();
    void releaseTrigger();
    void startFiring();
    void stopFiring();
    // The shot's bookkeeping, shared by every satellite's shot body: the count, the statistics and, once the
    // ammunition is used up, the vanishing on the server.
    virtual void local_fire(const V3& at, float angle);
    virtual void local_pressTrigger() {}
    virtual void local_releaseTrigger() {}
    virtual void local_startFiring() {}
    virtual void local_stopFiring() {}

    int32_t shotsLeft() const { return ammo - shotsFired; }

    double spinUpTime = 0;
    double fireInterval = 1.0;
    double burstGap = 0.1;
    int32_t ammo = 1;
    double lastFireTime = 0;
    double sinceShot = 0;
    double heldTime = 0;
    bool firing = false;
    int32_t shotsFired = 0;
    Texture* sheet = nullptr;
    Texture* ammoSheet = nullptr;
    Renderable ammoSprite;
    // The burst's looped sound, which follows the satellite across the screen, and whether the burst shows.
    LoopedSoundHolder fireLoop;
    bool showingFire = false;

protected:
    // The satellite shows the first frame of its sheet, the ammunition display the first of its own.
    void setSheets(const char16_t* body, const char16_t* ammunition);
    // Inside a shot body: a new bullet of class T, launched by `launch`, in the player bullet group under the same
    // id on every peer.
    template <class T, class Launch>
    static T* shoot(Launch launch)
    {
        return addRegistered(SessionWorld::current()->playerBulletGroup, new T, [&](T& bullet) { launch(bullet); });
    }
    // Clients: the sprite at the point given in the satellite's own frame, turned with it.
    void placeSprite(Renderable& sprite, const V3& local) const;
    // The loop (a required resource) starts in the holder where the game is shown, panned by the satellite.
    void playLoop(LoopedSoundHolder& holder, const char16_t* sound) const;
    // The burst shows with its loop, or stops, its loop fading out over the seconds.
    void showBurst(const char16_t* loop);
    void endBurst(double fadeSeconds);
    // Clients: the satellite shows the frame of the sheet after `index`, wrapping to the first.
    void showNextFrame(const Texture* sheet, int32_t& index);
    // Clients, after each shot and after replication: the ammunition display shows the share of the shots fired
    // as a frame of its sheet.
    void refreshAmmunition();

private:
    // The trigger of one tick, on the server.
    void serverTick(double time, double dt);
    // Whether the satellite rides on a dock of a live ship whose player holds the satellite button.
    bool triggerHeld() const;
};
