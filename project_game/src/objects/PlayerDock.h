#pragma once
#include <functional>
#include <cstdint>

#include "core/ObjectLink.h"
#include "media/Renderable.h"

class ObjectPacket;
class Packet;
class PlayerInfo;
class Satellite;
class Texture;

// A place beside the player's ship where a satellite rides. It sits at the ship's target (so recoil does not
// shake it) plus its offset turned by the starfield's direction, and ticks and draws its satellite. While the
// ship is alive, the docks that could take the nearest loose satellite light up and the nearest of them spins;
// when the satellite drifts into it the server docks it. A dock with a partner waits until the partner holds a
// satellite; a locked dock takes none.
class PlayerDock : public Renderable {
    VYR_CLASS(PlayerDock)
public:
    enum State : int32_t { STATE_HIDDEN = 1, STATE_LIT = 2, STATE_SELECTED = 3 };
    // Satellites count only within this distance of a dock (squared).
    static constexpr float kReachSquared = 22500.0f;

    PlayerDock();

    void tick(double time, double dt) override;
    void render() override;
    void netReplicate(Packet& packet) override;

    void local_construct(int32_t newKind, PlayerInfo* newOwner, PlayerDock* newPartner, const V3& newOffset);
    void local_dock(Satellite* newSatellite);
    void local_setLocked(bool flag);

    // Replicated: kind, owner, partner and offset (z is not sent).
    void construct(int32_t newKind, PlayerInfo* newOwner, PlayerDock* newPartner, const V3& newOffset);
    // Replicated: docks the satellite, or releases the docked one with none.
    void dock(Satellite* newSatellite);
    void setLocked(bool flag);
    // A saved game's dock: the dock and its satellite as references. Reading refuses a satellite of no known
    // type or one that names another dock, and changes nothing: it returns the change that docks the satellite
    // again (none when the read failed); writing returns none.
    std::function<void()> serializeSavedGame(int32_t kind, ObjectPacket& packet);

    // Whether the dock can take the satellite now.
    bool canTake(const Satellite& candidate) const;
    // Every dock of the ship's dock container hidden; with `shipAlive`, the docks usable for the nearest loose
    // satellite lit and the nearest of them selected, and on the server the satellite docked once it is inside the
    // selected dock.
    static void lightFor(const ObjectLink& docks, bool shipAlive);

    PlayerInfo* getOwner() const;
    Satellite* getSatellite() const;

    Texture* sheet = nullptr;
    int32_t kind = 0;
    ObjectLink owner{this};
    ObjectLink partner{this};
    V3 offset;
    ObjectLink satellite{this};
    int32_t dockState = STATE_HIDDEN;
    bool locked = false;

private:
    void show(State newState);
};
