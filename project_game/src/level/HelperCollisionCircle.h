#pragma once
#include <cstdint>

#include "base/GameObject.h"

class EditorCollisionCircle;

// A collision circle of the level brought into play: an obstacle that ships crash into and beams stop at,
// which scrolls with the level and, once out of play, removes itself (the level's wave brings it back when the
// circle comes into view again). It stands for its level entry by the entry's editor identity.
class HelperCollisionCircle : public GameObject {
    VYR_CLASS(HelperCollisionCircle)
public:
    // Follows the entry's place in the level; the server removes it once it has left the play area.
    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    // Enters the circle in both circle lists of the session.
    void netPostReplicate() override;

    // Replicated: takes the circle of the current level's collision entry with the identity.
    void construct(int32_t editorObjectUID);
    void local_construct(int32_t editorObjectUID);

    const EditorCollisionCircle* definition() const { return entry; }

private:
    // The entry of the current level's collision list with the identity, or null.
    static EditorCollisionCircle* findEntry(int32_t editorObjectUID);
    void followEntry();

    EditorCollisionCircle* entry = nullptr;
};
