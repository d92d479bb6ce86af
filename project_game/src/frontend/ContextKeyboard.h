#pragma once
#include "frontend/SettingsScreen.h"

// Keyboard steering sensitivity, the chat key, the two keys that cannot be changed, and the doors to the
// key bindings of players 1 and 2.
class ContextKeyboard : public SettingsScreen {
public:
    ContextKeyboard();

private:
    // A disabled item that shows a fixed key on it.
    void addFixedKey(float y, int32_t captionId, int32_t hintId, const std::u16string& key);
};
