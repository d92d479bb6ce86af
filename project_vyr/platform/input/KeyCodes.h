#pragma once
#include <array>
#include <cstdint>

// Keyboard key codes 0..255 of the input code table (the classic PC scan-code numbering with the
// extended keys at 0x80 + code). Only the keys the engine reads by number are named here.
namespace KeyCode {
inline constexpr uint8_t Escape = 0x01;
inline constexpr uint8_t Backspace = 0x0E;
inline constexpr uint8_t Tab = 0x0F;
inline constexpr uint8_t Return = 0x1C;
inline constexpr uint8_t LeftCtrl = 0x1D;
inline constexpr uint8_t Grave = 0x29;
inline constexpr uint8_t LeftShift = 0x2A;
inline constexpr uint8_t RightShift = 0x36;
inline constexpr uint8_t LeftAlt = 0x38;
inline constexpr uint8_t Space = 0x39;
inline constexpr uint8_t F9 = 0x43;
inline constexpr uint8_t F10 = 0x44;
inline constexpr uint8_t F11 = 0x57;
inline constexpr uint8_t NumpadEnter = 0x9C;
inline constexpr uint8_t RightCtrl = 0x9D;
inline constexpr uint8_t RightAlt = 0xB8;
inline constexpr uint8_t Up = 0xC8;
inline constexpr uint8_t PageUp = 0xC9;
inline constexpr uint8_t Left = 0xCB;
inline constexpr uint8_t Right = 0xCD;
inline constexpr uint8_t Down = 0xD0;
inline constexpr uint8_t PageDown = 0xD1;
}  // namespace KeyCode

// The 144 keyboard codes that have a display name, in ascending order: the language tables name
// them with the 144 key texts in the same order.
extern const std::array<uint8_t, 144> kNamedKeyCodes;
