#include "level/EditorCameraRailNode.h"

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "level/PropertyEnum.h"

VYR_REGISTER(EditorCameraRailNode, A99Object);

void EditorCameraRailNode::addPropertiesTo(PropertyContainer& container)
{
    A99Object::addPropertiesTo(container);
    container.append(new PropertyEnum(u"nodeType", 0, &nodeType, NODE_TYPE_COUNT));
    container.append(new PropertyFloat(u"cameraSpeed", 0, &cameraSpeed));
    container.append(new PropertyFloat(u"cameraAcceleration", 0, &cameraAcceleration));
    container.append(new PropertyFloat(u"cameraZoomFactor", 0, &cameraZoomFactor));
    container.append(new PropertyFloat(u"cameraZoomTimeFactor", 0, &cameraZoomTimeFactor));
    container.append(new PropertyFloat(u"directionOfTravel", 0, &directionOfTravel));
}
