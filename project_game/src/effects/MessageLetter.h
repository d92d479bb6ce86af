#pragma once
#include <string>

#include "media/Renderable.h"

class Quad;

// One letter of a banner: after its delay it flies in from the line's centre to its place with an
// overshoot, widening from nothing; at the end it flies on outwards, stretching to eight times its width
// and fading, and removes itself.
class MessageLetter : public Renderable {
    VYR_CLASS(MessageLetter)
public:
    static constexpr double kFlight = 0.25;

    MessageLetter(Quad* glyph, float x, float y, float z);

    void tick(double time, double dt) override;
    // The line's leftmost letter, the last to form and the first to leave, stands for the whole line in a
    // frame's list of drawn texts while the line is formed.
    void render() override;

    float startX = 0;
    float targetX = 0;
    float targetY = 0;
    float targetZ = 0;
    double delay = 0;
    double duration = 0;
    // Set on the line's leftmost letter only: the line's words and the size of its letters.
    std::u16string lineText;
    float lineWidth = 0;
    float lineHeight = 0;

private:
    // Places the letter with its horizontal scale; its left part grows with the scale.
    void pose(float x, float z, float scaleX, float alpha);
};
