#pragma once
#include <cstdint>
#include <string>

class Camera;
class FontGDI;

// The line that tells the player where F9 put the screenshot (or that it could not be written): drawn at the top
// left of the view, over everything, for a few seconds, in English, French, Polish or Russian (English in the
// other languages).
class ScreenshotNotice {
public:
    static constexpr double kSeconds = 4;

    // The line for a screenshot at `path`, shown from `now` on, in the language of the given index.
    void show(const std::u16string& path, bool written, int32_t language, double now);
    // Draws the line while it is due.
    void draw(FontGDI& font, Camera& camera, double now) const;

    std::u16string line;
    double until = 0;
};
