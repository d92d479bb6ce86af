#include "level/EditorLayer.h"

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "media/Camera.h"

VYR_REGISTER(EditorLayer, Context);

EditorLayer::EditorLayer()
{
    if (camera) {
        camera->bSnapToPixels = false;
    }
}

void EditorLayer::addPropertiesTo(PropertyContainer& container)
{
    VyrBase::addPropertiesTo(container);
    auto* parallax = container.append(new PropertyContainer(u"parallaxScaling", 0));
    parallax->append(new PropertyFloat(u"x", 0, &parallaxScalingX));
    parallax->append(new PropertyFloat(u"y", 0, &parallaxScalingY));
}
