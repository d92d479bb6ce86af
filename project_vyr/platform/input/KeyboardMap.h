#pragma once
#include <SDL_scancode.h>

#include <cstdint>
#include <string>

// Translation between SDL scancodes and the keyboard codes of the input code table.
// Keys without a code, and numbers that are no scancode, give 0 (code 0 is never down).
uint8_t keyCodeFromScancode(int scancode);
SDL_Scancode scancodeFromKeyCode(uint8_t code);

// What the key cap of the key with this code shows on the keyboard layout the system reports (UTF-8): a letter,
// digit or punctuation mark; empty for every other key, and before the video system has read the layout.
std::string layoutKeyName(uint8_t code);
