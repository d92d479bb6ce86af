#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/V3.h"

class Renderable;

// While it records, every text the fonts draw notes where it lands on the virtual screen, so that a run can
// report the texts of a frame: whether each lies inside the screen and whether two of them meet.
class TextPlacementLog {
public:
    // A drawn text, or an opaque piece that hides what was drawn before it: its rectangle in virtual units (origin
    // bottom left, as input scripts give the pointer) and the text's words.
    struct Entry {
        float left = 0;
        float bottom = 0;
        float right = 0;
        float top = 0;
        std::u16string text;
        bool cover = false;
        bool frame = false;
    };

    // Starts noting the texts drawn from now on, forgetting earlier ones.
    static void start();
    static bool recording();
    // Notes a text drawn in the target's frame: `offset` is its top-left corner there, and width and height the size
    // of its letters in the target's units (from the top of the line to the baseline: descenders may reach into
    // the line below, as layouts expect). Texts drawn fully transparent are not seen and are left out.
    static void note(const Renderable& target, const V3& offset, float width, float height, std::u16string_view text);
    // Notes an opaque piece drawn in the target's frame (a dialog's panel), with its top-left corner and size there:
    // texts drawn before it under it are hidden.
    static void noteCover(const Renderable& target, const V3& topLeft, float width, float height);
    // Notes the opaque frame of a field, a button or a board, with its top-left corner and size in the target's
    // frame: a text it covers in part is hard to read.
    static void noteFrame(const Renderable& target, const V3& topLeft, float width, float height);
    // Stops recording and returns what was noted.
    static std::vector<Entry> stop();
    // Stops recording and writes the file: the line "screen WIDTH HEIGHT", then one line an entry in drawing order,
    // "text LEFT BOTTOM RIGHT TOP TEXT" (UTF-8, control characters as spaces), "cover LEFT BOTTOM RIGHT TOP" or
    // "frame LEFT BOTTOM RIGHT TOP".
    // False when the file cannot be written.
    static bool stopAndWrite(const std::u16string& fileName);

private:
    static void add(const Renderable& target, const V3& topLeft, float width, float height, Entry entry);
};
