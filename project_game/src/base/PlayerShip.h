#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/ObjectLink.h"
#include "core/V3.h"
#include "base/GameObject.h"

class ObjectPacket;
class PlayerInfo;
class RuntimeClass;
class Weapon;

// The player's ship as the tiers below the ship's own see it: the operations pick-ups, satellites, docks, weapons,
// enemies and the player's record use. The ship's class implements it in a higher tier and registers itself;
// PlayerShip is not registered, so what must name a ship is checked against registeredClass().
class PlayerShip : public GameObject {
public:
    // The ship's registered class, found by its name: the player's record makes its ship of it and accepts no other.
    static const RuntimeClass& registeredClass();

    // Replicated: the ship of the player, with its parts; it waits.
    virtual void construct(PlayerInfo* owner) = 0;
    // The ship's part of a saved game. Reading changes nothing: it returns the change to make, or none (empty)
    // when the read failed; writing returns none.
    virtual std::function<void()> serializeSavedGame(int32_t kind, ObjectPacket& packet) = 0;
    // Replicated: a new weapon of the type at the level replaces the installed one, with a full reserve.
    virtual void installWeapon(int32_t type, int32_t level) = 0;
    // Replicated: the weapon heat reserve (0..1, clamped).
    virtual void setHeatReserve(float value) = 0;
    virtual float getHeatReserve() const = 0;
    virtual bool isOverheated() const = 0;
    virtual bool isAlive() const = 0;
    // The first circle that collects pick-ups, or null.
    virtual CollisionCircle* getPrimaryCircle() const = 0;
    virtual Weapon* getWeapon() const = 0;
    // Where the ship sits before its recoil: the owner's target kept inside the play rectangle.
    virtual V3 getTarget() const = 0;
    // Replicated to the clients: the ship says the text of the id (1 or more) or the given text in its speech
    // bubble, for the seconds (0: as long as the text asks).
    virtual void showSpeech(int32_t textId, const std::u16string& text, double seconds) = 0;
    // Plain calls, made by the bodies of the owner's replicated paint calls on every peer: the ship's look takes
    // the nine colours (the seven layers, then the two exhaust colours) / the fuselage, pods and wing patterns. The
    // look travels with the ship, so a peer that joins later sees the same paint.
    virtual void showPaintColours(const std::array<uint32_t, 9>& colours) = 0;
    virtual void showPaintjob(int32_t fuselage, int32_t pods, int32_t wing) = 0;

    // Visits the children of class T of a part container (none when the ship has no such container).
    template <class T, class Visit>
    static void forEachPart(const ObjectLink& container, Visit visit)
    {
        VyrBase* node = container.get();
        for (BasicLink* child = node ? node->firstChild : nullptr; child; child = child->next) {
            if (auto* part = dynamic_cast<T*>(static_cast<VyrBase*>(child))) {
                visit(*part);
            }
        }
    }
};
