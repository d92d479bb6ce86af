#pragma once
#include <string>

#include "core/Color.h"
#include "core/V3.h"

// How level objects show what the game cannot see (links, reach, rails): drawn in world space with the current
// camera, for the engine's debug drawing and the level editor.
class EditorDrawing {
public:
    // A shaft from one point to the other, blended from one colour to the other (0: the first), with its head at
    // the middle, pointing at the second point.
    static void arrow(const V3& from, const V3& to, UColor fromColour, UColor toColour);
    // 16 dashes with equal gaps, each vertex blended between the colours at its place (0: the first colour).
    static void dashedLine(const V3& from, const V3& to, UColor fromColour, UColor toColour);
    // The editor's circle sprite scaled to the radius, tinted; nothing without the sprite.
    static void circle(const V3& at, float radius, UColor colour);
    // The editor's cross sprite, tinted; nothing without the sprite.
    static void cross(const V3& at, UColor colour);
    // A frame of the editor's symbol sheet at the point, tinted; nothing without the sprite.
    static void symbol(const V3& at, int32_t frame, UColor colour);
    // A text placed on the point by the font's alignment flags (centred by default), in the editor's label font.
    static void label(const V3& at, UColor colour, const std::u16string& text, int32_t alignment = 0x14);
    // The translucent red of the view area where a rail point or a trigger acts.
    static constexpr UColor kReachColour = 0x80FF0000;
    // The screen-sized rectangle that a camera at the point would see at zoom 1, filled.
    static void viewArea(const V3& centre, UColor colour);
    // Whether the level editor is open on the current level or the engine's debug drawing is on: when level
    // objects draw their links, reach and rails.
    static bool showsLinks();
};
