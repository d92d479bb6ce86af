#pragma once
#include <cstdint>
#include <span>

#include "base/ObjectRegistration.h"
#include "base/Weapon.h"
#include "player/WeaponAngles.h"
#include "player/WeaponFan.h"

class OutletContinuous;

// The base of the beam weapons: their outlets are continuous beams that light up while the trigger is held and,
// at every shot, damage what they hold. A press sends `startFiring`, the end of firing `stopFiring`; a power
// level change builds new, unlit beams that hit at every shot all the same and light up when they take a target
// or when firing starts again.
class WeaponContinuousBase : public Weapon {
    VYR_CLASS(WeaponContinuousBase)
public:
    // One beam of a level's set: its offset on the ship (forward, side) and its angle offset.
    struct Beam {
        float forward;
        float side;
        float angle;
    };

    // Server: every beam hits what it holds, then the ship is kicked back; no fire call is sent.
    void fireFromOwner() override;
    void onFireStart() override { startFiring(); }
    void onFireStop() override { stopFiring(); }
    virtual void local_startFiring();
    virtual void local_stopFiring();

    // Replicated: every beam lights up / goes out.
    void startFiring();
    void stopFiring();

    // The damage per shot and the intensity of the beams of one level row.
    struct Row {
        int32_t damage;
        float intensity;
    };

protected:
    // Inside the level body of the one-beam weapons: a beam of class T at (20, 0) along the heading, with a cone
    // opening pi/8 and the values of the level's row of `rows` (0 to 9, 10 to 19, from 20); none below level 0.
    template <class T>
    void rebuildSingleBeam(const Row (&rows)[12])
    {
        static constexpr Beam kBeam[1] = {{20, 0, 0}};
        const int32_t row = WeaponFan::levelRow(powerLevel);
        const Row& values = rows[row < 0 ? 0 : row];
        rebuildBeams<T>(std::span(kBeam, row < 0 ? 0 : 1), WeaponAngles::kPiBy8, values.damage, values.intensity);
    }
    // Inside the level body: the old outlets go and beams of class T take their place, with the cone's full
    // opening, the damage per shot and the intensity.
    template <class T>
    void rebuildBeams(std::span<const Beam> beams, float cone, int32_t power, float strength)
    {
        local_deleteChildren();
        PlayerInfo* owner = WeaponFan::ownerOf(*this);
        for (const Beam& beam : beams) {
            addRegistered(this, new T, [&](T& outlet) {
                outlet.setup(owner, V3(beam.forward, beam.side, 0), beam.angle, cone, power, strength);
            });
        }
    }

private:
    void setFiringOfEach(bool on);
};
