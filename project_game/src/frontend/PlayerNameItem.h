#pragma once
#include "widgets/Focusable.h"
#include "media/Renderable.h"

class TextLabel;

// The main menu's greeting ("Hello, <name>!") with a hint below it. A press on the greeting opens the
// players screen; while the current profile has no name it asks for one at once.
class PlayerNameItem : public Renderable, public Focusable {
public:
    PlayerNameItem();

    // The hint names a click or a touch by the input mode.
    void onInputModeChange() override;
    void tick(double time, double dt) override;
    void render() override;
    // The greeting, half a line below its top.
    V3 getNavigationPoint(int32_t index) override;

    TextLabel* nameLabel;
    TextLabel* hintLabel;

private:
    bool isHovered() const;
};
