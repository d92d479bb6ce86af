#pragma once
#include <memory>
#include <string>

#include "media/Renderable.h"

class NineSlicePanel;

// The framed background on which screens group their items, with an optional title bar; its items may be
// its children, drawn over it.
class Panel : public Renderable {
public:
    Panel(float x, float y, float z, float width, float height, bool hasTitleBar, const std::u16string& title);
    ~Panel() override;

    void render() override;

    std::u16string title;

private:
    std::unique_ptr<NineSlicePanel> frame;
};
