#pragma once
#include <cstdint>

#include "core/V3.h"

struct Event;
class EditorObject;

// What the editor's mouse and keys do to the focused level object: select on focus, drag to move, rotate (R)
// or scale (S), paint a multi-selection with the right button, and the key commands (Delete, "." and ","
// reorder, Ctrl+V duplicate, Ctrl+F mirror, Ctrl+B skin picker, Ctrl+Z back to where it was selected, "1" and
// "2" previous and next skin frame, Ctrl+G snap to the grid, the arrows nudge by one unit, T held sets a radius
// to the pointer's distance).
class EditorGestures {
public:
    static constexpr int32_t kMostCopied = 0x100000;

    // The editor's part of an event for the object; true when it was consumed.
    static bool handle(EditorObject& object, Event& event);
    // A deep copy of the object and what it owns, each copied level object with a new identity; none when the
    // copy would take more than kMostCopied bytes.
    static EditorObject* copyOf(EditorObject& object);
    // While Left Shift is held: an arrow and the distance and angle from the object to the pointer.
    static void renderMeasure(EditorObject& object);

    // The mirror cycle of Ctrl+F on a scale: (1, 1), (-1, 1), (1, -1), (1, 1).
    static V3 mirrored(const V3& scale);
    // The grid point nearest to the value along the axis, halves rounded away from zero.
    static float snapped(float value, int32_t grid);
    // A scale factor never shrinks to less than 0.01 in size; its sign stays (0 counts as negative).
    static float limitedScale(float value);

private:
    static bool onKey(EditorObject& object);
    static void onDrag(EditorObject& object);
    static void onPointerMoved(EditorObject& object);
    static void rotateByPointer(EditorObject& object);
    static void scaleByPointer(EditorObject& object);
    // "." brings the object in front of the one under the pointer, "," behind it; with Right Shift to the front
    // or back of its layer, and on into the next layer.
    static void reorder(EditorObject& object, bool toFront);
    static void duplicateSelection(EditorObject& object);
    static void stepSkinFrame(EditorObject& object, int32_t step);
};
