#include "level/EditorCameraRailNode.h"

#include "base/DebugDrawing.h"
#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "level/EditorDrawing.h"
#include "level/PropertyEnum.h"
#include "media/ImmediateDraw.h"
#include "media/VyrGraphics.h"

VYR_REGISTER(EditorCameraRailNode, A99Object);

namespace {

constexpr UColor kViewColour = 0x8000FFFF;
constexpr UColor kWaveColour = 0xFF00FFFF;
constexpr float kWaveMarkRadius = 32;

}  // namespace

void EditorCameraRailNode::render()
{
    A99Object::render();
    if (!isDebugDrawing() || !vyr->pVyrGraphics) {
        return;
    }
    const float w2 = float(vyr->pVyrGraphics->virtualWidth) * cameraZoomFactor / 2;
    const float h2 = float(vyr->pVyrGraphics->virtualHeight) * cameraZoomFactor / 2;
    drawRectOutline(position.x - w2, position.y + h2, position.x + w2, position.y - h2, kViewColour);
    const bool waveStart = nodeType == NODE_WAVE_START;
    if (waveStart) {
        EditorDrawing::circle(position, kWaveMarkRadius, kWaveColour);
    }
    if (auto* following = dynamic_cast<EditorCameraRailNode*>(static_cast<VyrBase*>(next))) {
        EditorDrawing::arrow(position, following->position, waveStart ? kWaveColour : kViewColour, 0);
    }
}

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
