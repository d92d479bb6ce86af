#pragma once
#include <string>

#include "core/VyrBase.h"
#include "media/Renderable.h"

// A named marker icon on the world-marker layer that knows whether the pointer is over it. The creator
// gives the icon sprite its skin and position.
class WorldMarkerIcon : public VyrBase {
    VYR_CLASS(WorldMarkerIcon)
public:
    explicit WorldMarkerIcon(const std::u16string& name);

    // Children, then whether the pointer of the current screen lies on the icon's skin.
    void tick(double time, double dt) override;
    // Children, then the icon.
    void render() override;

    Renderable icon;
    std::u16string name;
    bool mouseOver = false;
};
