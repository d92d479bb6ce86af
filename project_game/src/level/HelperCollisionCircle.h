#pragma once
#include <cstdint>

#include "base/GameObject.h"
#include "base/ObjectRef.h"

class EditorCollisionCircle;

// A collision circle of the level brought into play: an obstacle that ships crash into and beams stop at,
// which scrolls with the level and, once out of play, removes itself (the level's wave brings it back when the
// circle comes into view again). It stands for its level entry by the entry's editor identity.
class HelperCollisionCircle : public GameObject {
    VYR_CLASS(HelperCollisionCircle)
public:
    // Follows the entry's place in the level; the server removes it once it has left the play area or its entry
    // has gone with the level.
    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    // Enters the circle in both circle lists of the session.
    void netPostReplicate() override;

    // Replicated: takes the circle of the current level's collision entry with the identity.
    void construct(int32_t editorObjectUID);
    void local_construct(int32_t editorObjectUID);

    // The level entry, or null once the level has gone.
    const EditorCollisionCircle* definition() const;

private:
    // The entry of the current level's collision list with the identity, or null.
    static EditorCollisionCircle* findEntry(int32_t editorObjectUID);
    void followEntry();

    // Watches the level entry: it reads as null once the level (and with it the entry) is gone.
    ObjectRef<EditorCollisionCircle> entry{this};
};
