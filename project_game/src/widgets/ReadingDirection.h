#pragma once
#include <cstdint>

// Layout values that mirror the menus and the heads-up display for right-to-left languages. Text
// alignments are FontQuad flags; caption locations are those of MenuItem (4 left of the item, 6 right).
// Every menu screen refreshes them from the current language when it is made.
extern int32_t readingDirection;
extern float readingDirectionF;
extern int32_t alignStart;
extern int32_t alignEnd;
extern int32_t alignTopStart;
extern int32_t alignTopEnd;
extern int32_t alignMiddleStart;
extern int32_t alignMiddleEnd;
extern int32_t alignBottomStart;
extern int32_t alignBottomEnd;
extern int32_t captionStart;
extern int32_t captionEnd;

// Sets the values for a language's right-to-left flag: 0 left-to-right, 1 right-to-left; any other
// value keeps them as they are.
void setReadingDirection(int32_t rightToLeft);
