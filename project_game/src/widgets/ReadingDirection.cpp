/*
 * Keeps the layout globals in step by deriving them all from a single flag; they start out
 * left-to-right. MenuItem copies its caption side when constructed, so a change of direction
 * reaches only items made later.
 */
#include "widgets/ReadingDirection.h"

int32_t readingDirection = 1;
float readingDirectionF = 1.0f;
int32_t alignStart = 2;
int32_t alignEnd = 8;
int32_t alignTopStart = 3;
int32_t alignTopEnd = 9;
int32_t alignMiddleStart = 0x12;
int32_t alignMiddleEnd = 0x18;
int32_t alignBottomStart = 0x22;
int32_t alignBottomEnd = 0x28;
int32_t captionStart = 4;
int32_t captionEnd = 6;

namespace {

constexpr int32_t kLeft = 2;
constexpr int32_t kRight = 8;
constexpr int32_t kTop = 1;
constexpr int32_t kMiddle = 0x10;
constexpr int32_t kBottom = 0x20;
constexpr int32_t kCaptionLeft = 4;
constexpr int32_t kCaptionRight = 6;

}  // namespace

void setReadingDirection(int32_t rightToLeft)
{
    if (rightToLeft != 0 && rightToLeft != 1) {
        return;
    }
    const bool rtl = rightToLeft == 1;
    const int32_t start = rtl ? kRight : kLeft;
    const int32_t end = rtl ? kLeft : kRight;
    readingDirection = rtl ? -1 : 1;
    readingDirectionF = static_cast<float>(readingDirection);
    alignStart = start;
    alignEnd = end;
    // The vertical bit joins the horizontal one: top with a right-hand start is 1 | 8 = 9, middle
    // is 0x10 | 8 = 0x18.
    alignTopStart = kTop | start;
    alignTopEnd = kTop | end;
    alignMiddleStart = kMiddle | start;
    alignMiddleEnd = kMiddle | end;
    alignBottomStart = kBottom | start;
    alignBottomEnd = kBottom | end;
    captionStart = rtl ? kCaptionRight : kCaptionLeft;
    captionEnd = rtl ? kCaptionLeft : kCaptionRight;
}
