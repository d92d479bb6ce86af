#pragma once
#include <cstdint>
#include <string>

#include "core/VyrBase.h"

class FontQuad;
class TextLine;

// One slot of on-screen messages: a text laid out word-wrapped and aligned around an anchor, shown as
// letters that fly in from each line's centre and fly apart at the end, or (without letter animation, and
// always for right-to-left languages) as plain fading labels. A new text replaces the old one at once.
class MessageBanner : public VyrBase {
    VYR_CLASS(MessageBanner)
public:
    // Alignment flags: 4 centre each line on x, 8 end each line at x, 0x10 centre the block on y, 0x20 the
    // block's bottom on y.
    static constexpr int32_t kCentreLines = 0x4;
    static constexpr int32_t kEndLines = 0x8;
    static constexpr int32_t kCentreBlock = 0x10;
    static constexpr int32_t kBottomBlock = 0x20;

    MessageBanner(FontQuad* _font, float _x, float _y, float _z, bool _animated, int32_t _flags);

    void setText(const std::u16string& text, double duration);
    // With removeWhenEmpty, the banner goes once its last letter or label has.
    void tick(double time, double dt) override;

    int32_t wrapWidth = 0;
    // The top of the text last set: its first line's top.
    float blockTop = 0;
    bool removeWhenEmpty = false;
    FontQuad* font = nullptr;
    float x = 0;
    float y = 0;
    float z = 0;
    bool animated = true;
    int32_t flags = 0;

private:
    // The letters or labels of one line whose top is at `top`.
    void layOutLine(const TextLine& line, float top, bool letters, double duration);
    // The letters of one run of text from `left`; returns the x after it.
    float addLetters(std::u16string_view text, float left, float top, uint32_t colour);
};
