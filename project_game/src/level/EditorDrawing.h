#pragma once
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/V3.h"

class Renderable;

// How level objects show what the game cannot see (links, reach, rails): drawn in world space with the current
// camera, for the engine's debug drawing and the level editor.
class EditorDrawing {
public:
    // One element drawn by the calls below, as a watcher sees it: its kind, where it runs (a point drawn at one
    // place has `to` equal to `at`; a label's plate from its top left to its bottom right corner), its colour
    // and, for labels and sprites, its text or resource name.
    struct Mark {
        enum Kind { ARROW, DASHED_LINE, LINE, POINT, CIRCLE, RING, CROSS, SPRITE, LABEL, PLATE, AREA };
        Kind kind;
        V3 at;
        V3 to;
        UColor colour;
        std::u16string text;
    };

    // A shaft from one point to the other, blended from one colour to the other (0: the first), with its head at
    // the middle, pointing at the second point.
    static void drawEditorArrow(const V3& from, const V3& to, UColor fromColour, UColor toColour);
    // An arrow of one colour from the point to a linked object; nothing when none is linked.
    static void arrowTo(const V3& from, const Renderable* to, UColor colour);
    // An arrow to a slot's object with the slot's number in black on its middle, placed by the alignment flags.
    static void numberedArrow(const V3& from, const V3& to, int32_t number, UColor colour, int32_t alignment);
    // 16 dashes with equal gaps, each vertex blended between the colours at its place (0: the first colour).
    static void drawEditorDashedLine(const V3& from, const V3& to, UColor fromColour, UColor toColour);
    // One line blended from one colour to the other (0: the first).
    static void line(const V3& from, const V3& to, UColor fromColour, UColor toColour);
    static void point(const V3& at, UColor colour);
    // The editor's circle sprite scaled to the radius, tinted; nothing without the sprite.
    static void drawEditorCircle(const V3& at, float radius, UColor colour);
    // A circle's outline of `points` points joined by lines, open between the last and the first.
    static void ring(const V3& centre, float radius, UColor colour, int32_t points);
    // The editor's cross sprite, tinted; nothing without the sprite.
    static void drawEditorCross(const V3& at, UColor colour);
    // A frame of the editor's symbol sheet at the point, tinted; nothing without the sprite.
    static void symbol(const V3& at, int32_t frame, UColor colour);
    // A registered picture at the point, tinted; nothing when there is none of that name.
    static void sprite(const char16_t* name, const V3& at, UColor colour);
    // A text placed on the point by the font's alignment flags (centred by default), in the editor's label font,
    // on a plate of the opposite brightness, so that it stays readable over the level; a label that would cover
    // one drawn before it in the frame goes below that one instead.
    static void label(const V3& at, UColor colour, const std::u16string& text, int32_t alignment = 0x14);
    // The translucent red of the view area where a rail point or a trigger acts.
    static constexpr UColor kReachColour = 0x80FF0000;
    // The screen-sized rectangle that a camera at the point would see at zoom 1, filled.
    static void viewArea(const V3& centre, UColor colour);
    // Whether the level editor is open on the current level or the engine's debug drawing is on: when level
    // objects draw their links, reach and rails.
    static bool showsLinks();

    // While one lives, labels wait and are drawn over everything else drawn meanwhile when it ends, each on its
    // plate and clear of the others: a context of the level holds one while it draws its objects, so that no
    // object drawn after a label covers it.
    class LabelsOnTop {
    public:
        LabelsOnTop();
        ~LabelsOnTop();
        LabelsOnTop(const LabelsOnTop&) = delete;
        LabelsOnTop& operator=(const LabelsOnTop&) = delete;

        struct Held {
            V3 at;
            UColor colour;
            std::u16string text;
            int32_t alignment;
        };

    private:
        friend class EditorDrawing;
        std::vector<Held> held;
        LabelsOnTop* outer;
    };

    // From now on every element drawn is also appended to the list (none: no longer); for tests that read what
    // level objects show. Labels are placed from then on as in a frame of their own.
    static void watch(std::vector<Mark>* marks);

    // Tells the watcher of an element drawn elsewhere (an editor icon drawn as the object's own skin).
    static void note(Mark::Kind kind, const V3& at, const V3& to, UColor colour, const std::u16string& text = u"");

private:
    // Draws the label now, on its plate and clear of the labels drawn before it.
    static void drawLabel(const V3& at, UColor colour, const std::u16string& text, int32_t alignment);
};
