#pragma once
#include "scene/Context.h"

// A scenery layer of a level: its children are the scenery objects, drawn in child order, seen through its own
// camera, which follows the level camera scaled by the layer's parallax factors.
class EditorLayer : public Context {
    VYR_CLASS(EditorLayer)
public:
    EditorLayer();

    void addPropertiesTo(PropertyContainer& container) override;
    // In the editor the layer first dims what the layers behind it drew.
    void renderContents() override;

    float parallaxScalingX = 1.0f;
    float parallaxScalingY = 1.0f;
};
