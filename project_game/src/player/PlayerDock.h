#pragma once
#include <cstdint>

#include "core/ObjectLink.h"
#include "media/Renderable.h"

class PlayerInfo;
class Satellite;

// A place beside the player's ship where a satellite rides, in the least form the satellites need: its kind,
// owner and offset, and the docked satellite, which it ticks and draws. It sits at the owner's ship turned by
// the starfield's direction. Choosing and lighting docks is not part of this form.
class PlayerDock : public Renderable {
    VYR_CLASS(PlayerDock)
public:
    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;

    void local_construct(int32_t newKind, PlayerInfo* newOwner, const V3& newOffset);
    void local_dock(Satellite* newSatellite);

    // Replicated: kind, owner and offset (z is not sent).
    void construct(int32_t newKind, PlayerInfo* newOwner, const V3& newOffset);
    // Replicated: docks the satellite, or releases the docked one with none.
    void dock(Satellite* newSatellite);

    PlayerInfo* getOwner() const;
    Satellite* getSatellite() const;

    int32_t kind = 0;
    ObjectLink owner{this};
    V3 offset;
    ObjectLink satellite{this};
};
