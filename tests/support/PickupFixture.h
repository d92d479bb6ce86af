#pragma once
#include <functional>

#include "support/GameFixture.h"
#include "player/PlayerObject.h"

// A hosted game with what pick-ups, weapons and satellites need around them: the global object with the
// profiles, the images and sounds they use declared from the data set beside the test program, and ships.
class PickupFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Player `index`'s ship, alive (without the entry's ring) at the point, with its pick-up circle, on every
    // peer.
    PlayerObject* giveShip(size_t index, const V3& at);
    // Steers player `index`'s ship to the point at once: the server's input target, each client's view of it.
    void steerShip(size_t index, const V3& at);
    // A pick-up of the kind made by the creation sequence of the server's drops, into the collectibles group.
    template <class T>
    T* drop(const std::function<void(T*)>& setup)
    {
        return spawn<T>(&GameController::collectibleGroup, setup);
    }
    // The playable rectangle the server's controller works with.
    WorldRect playRect() { return serverController().playRect; }
};
