#pragma once
#include <cstdint>
#include <string>

#include "scene/Context.h"

class MenuItemTextEntry;
class Panel;

// The one-line chat entry of a network game, over the bottom of the screen: the player types up to 25
// characters; Return sends a line that is not empty through this machine's own player record (which shows it
// on every peer) and closes the entry, Escape closes it and drops the text. The session's root object opens,
// ticks, draws and deletes it.
class ChatInputLayer : public Context {
    VYR_CLASS(ChatInputLayer)
public:
    static constexpr int32_t kMaxLength = 25;
    static constexpr int32_t kReturn = 28;
    static constexpr int32_t kEscape = 1;

    ChatInputLayer();

    void tickContents(double time, double dt) override;

    std::u16string text;
    Panel* panel;
    MenuItemTextEntry* entry;

private:
    // Sends the typed line when there is one and this machine has its player.
    void send() const;
};
