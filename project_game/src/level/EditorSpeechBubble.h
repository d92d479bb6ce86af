#pragma once
#include <cstdint>
#include <string>

#include "level/A99Object.h"

// A line the player's ship says when a trigger fires this object: the text of a key of the language store,
// shown in the current language on each client. It builds nothing in the game; a key the language store does not
// know (or none) says nothing and stops nothing.
class EditorSpeechBubble : public A99Object {
    VYR_CLASS(EditorSpeechBubble)
public:
    void addPropertiesTo(PropertyContainer& container) override;
    // Shows the text on clients (nothing on the server); always null.
    VyrBase* spawnInGameObject(int32_t& spawnSequence) override;
    bool spawns() const override { return true; }

    std::u16string bubbleTextID;
};
