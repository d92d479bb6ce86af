/*
 * Gives names to the numeric codes the level editor uses for keys and modifiers, such as
 * LeftShift, which EditorLevel passes to the input's isDown.
 */
#pragma once
#include <cstdint>

// The input codes and modifier combinations of the level editor's key commands.
namespace EditorKeys {
// These are distinct values, not bit flags: kShift | kCtrl equals 3, which is kAlt, so they can't
// be combined.
inline constexpr int32_t kNoModifier = 0;
inline constexpr int32_t kShift = 1;
inline constexpr int32_t kCtrl = 2;
inline constexpr int32_t kAlt = 3;

// Codes follow the keyboard's rows, not the alphabet: A, S, D, F and G run from 0x1E to 0x22, so a
// range test over letters won't work.
inline constexpr int32_t One = 0x02;
inline constexpr int32_t Two = 0x03;
inline constexpr int32_t Q = 0x10;
inline constexpr int32_t W = 0x11;
inline constexpr int32_t R = 0x13;
inline constexpr int32_t T = 0x14;
inline constexpr int32_t A = 0x1E;
inline constexpr int32_t S = 0x1F;
inline constexpr int32_t D = 0x20;
inline constexpr int32_t F = 0x21;
inline constexpr int32_t G = 0x22;
inline constexpr int32_t L = 0x26;
inline constexpr int32_t LeftShift = 0x2A;
inline constexpr int32_t Z = 0x2C;
inline constexpr int32_t X = 0x2D;
inline constexpr int32_t C = 0x2E;
inline constexpr int32_t V = 0x2F;
inline constexpr int32_t B = 0x30;
inline constexpr int32_t N = 0x31;
inline constexpr int32_t M = 0x32;
inline constexpr int32_t Comma = 0x33;
inline constexpr int32_t Period = 0x34;
inline constexpr int32_t RightShift = 0x36;
inline constexpr int32_t F1 = 0x3B;
inline constexpr int32_t F2 = 0x3C;
inline constexpr int32_t F3 = 0x3D;
inline constexpr int32_t F5 = 0x3F;
inline constexpr int32_t Up = 0xC8;
inline constexpr int32_t Left = 0xCB;
inline constexpr int32_t Right = 0xCD;
inline constexpr int32_t Down = 0xD0;
inline constexpr int32_t Delete = 0xD3;
}  // namespace EditorKeys
