#pragma once
#include <SDL_scancode.h>

#include <cstdint>

// Translation between SDL scancodes and the keyboard codes of the input code table.
// Keys without a code, and numbers that are no scancode, give 0 (code 0 is never down).
uint8_t keyCodeFromScancode(int scancode);
SDL_Scancode scancodeFromKeyCode(uint8_t code);
