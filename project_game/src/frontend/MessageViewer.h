#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "core/Color.h"
#include "core/V3.h"
#include "core/VyrBase.h"

class FontQuad;

// A short scrolling list of status messages: each message is word-wrapped, the oldest lines drop out
// beyond the limit, and the list can fade out a while after the last message.
class MessageViewer : public VyrBase {
public:
    MessageViewer();

    // Logs the message (unless told not to), wraps it and appends its lines.
    void addMessage(const std::u16string& text, bool logged = true);
    void tick(double time, double dt) override;
    void render() override;

    int32_t width;
    uint32_t maxLines = 9;
    V3 position;
    // Distance from one line to the next; negative runs downward.
    float lineStep;
    UColor textColour = 0xFFFFFFFF;
    int32_t alignment = 4;
    // When above 0 the list fades out this many seconds after the last message.
    double fadeTime = 0;
    // The newest line stands at `position` and older lines above it.
    bool bottomAnchored = false;
    // Every line but the newest at half brightness.
    bool dimOlder = false;
    bool hidden = false;
    FontQuad* font;
    std::deque<std::u16string> lines;
    double lastMessageTime = 0;
    float alpha = 0;
};
