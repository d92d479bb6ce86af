#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/TextBox.h"
#include "media/Renderable.h"

class FontQuad;
class NineSlicePanel;

// A text balloon over a ship or a cutscene actor: a framed panel sized to its wrapped text, anchored at
// its bottom-left corner, with a soft shadow at higher detail. Pieces marked with the highlight colour
// code are drawn in the highlight colour. It shows for a duration and then, unless kept, removes itself.
class SpeechBubble : public Renderable {
    VYR_CLASS(SpeechBubble)
public:
    // `side` != 0 picks the frame whose tail points the other way; `alternative` the second style.
    SpeechBubble(int32_t side, bool alternative);

    // An empty text hides the bubble and keeps the rest. A duration of 0 or less reads 0.1 s per character,
    // at least 2.5 s; a width of 0 or less is a third of the screen.
    void setText(float maximumWidth, const std::u16string& text, double duration);

    void tick(double time, double dt) override;
    // Only while its time runs.
    void render() override;

    NineSlicePanel* panel() const;

    bool bRemoveWhenDone = true;
    int32_t side = 0;
    FontQuad* font = nullptr;
    std::unique_ptr<TextBox> textBlock;
    UColor highlightColour = 0xFF80FF80;
    double timeLeft = 0;

private:
    void renderShadow();
    void renderText();
};
