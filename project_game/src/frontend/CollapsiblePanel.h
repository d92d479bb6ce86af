#pragma once
#include <memory>
#include <string>

#include "media/Renderable.h"

class NineSlicePanel;

// A framed panel that stays folded to a button bar with its title until it is opened by a press on it, or
// at once under key navigation; it never folds again. Its contents are its children, which are neither
// ticked nor drawn while it is folded.
class CollapsiblePanel : public Renderable {
public:
    static constexpr float kBarHeight = 50;

    // The area the open panel occupies; x is mirrored for right-to-left languages.
    CollapsiblePanel(float x, float y, float z, float width, float height, const std::u16string& title);
    ~CollapsiblePanel() override;

    void tick(double time, double dt) override;
    void render() override;

    std::u16string title;
    double glow = 0;
    bool hovered = false;
    bool expanded = false;
    float fullHeight;

private:
    void open();

    std::unique_ptr<NineSlicePanel> frame;
};
