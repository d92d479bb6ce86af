#pragma once
#include <string>

class Renderable;

// While it records, every object drawn with a skin notes where it lands on the virtual screen, so that a run can
// report what a frame showed: each object by its class and the name of its picture.
class PictureLog {
public:
    // Starts noting the objects drawn from now on, forgetting earlier ones.
    static void start();
    // Notes an object as it is drawn: the box around its bounding circle.
    static void note(const Renderable& drawn);
    // Stops recording and writes the file: the line "screen WIDTH HEIGHT", then one line an object in drawing
    // order, "picture LEFT BOTTOM RIGHT TOP CLASS NAME" (virtual units, origin bottom left; NAME is the registered
    // name of its picture, "-" for one made by the object itself). False when the file cannot be written.
    static bool stopAndWrite(const std::u16string& fileName);
};
