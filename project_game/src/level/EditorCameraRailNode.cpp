/*
 * Holds one camera rail node's settings, passes them to the rail geometry and takes back the
 * numbers computed there. Settings leave through railNode and results return through takeNumbers,
 * so the two together form a round trip that must be repeated when a setting changes. Drawing uses
 * the node's own fields plus the next node in the list.
 */
#include "level/EditorCameraRailNode.h"

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "core/Vyr.h"
#include "level/EditorDrawing.h"
#include "level/PropertyEnum.h"
#include "media/ImmediateDraw.h"
#include "media/VyrGraphics.h"

VYR_REGISTER(EditorCameraRailNode, A99Object);

namespace {

constexpr UColor kViewColour = 0x8000FFFF;
constexpr UColor kWaveColour = 0xFF00FFFF;
constexpr UColor kBandColour = 0x4000FFFF;
constexpr float kWaveMarkRadius = 32;

}  // namespace

void EditorCameraRailNode::render()
{
    A99Object::render();
    if (!EditorDrawing::showsLinks() || !vyr->pVyrGraphics) {
        return;
    }
    const float w2 = float(vyr->pVyrGraphics->virtualWidth) / 2;
    const float h2 = float(vyr->pVyrGraphics->virtualHeight) / 2;
    // Half the virtual screen, scaled by the zoom factor, on each side of the node: a width of
    // 1920 at factor 2 reaches 1920 units left and right.
    drawRectOutline(position.x - w2 * cameraZoomFactor, position.y + h2 * cameraZoomFactor,
                    position.x + w2 * cameraZoomFactor, position.y - h2 * cameraZoomFactor, kViewColour);
    const bool waveStart = nodeType == NODE_WAVE_START;
    if (waveStart) {
        EditorDrawing::drawEditorCircle(position, kWaveMarkRadius, kWaveColour);
        EditorDrawing::label(position, kWaveColour, formatString(u"%d", waveIndex));
    }
    // Null on the last node, or when the next object is of another type; then there is no link or
    // band to draw.
    auto* following = dynamic_cast<EditorCameraRailNode*>(static_cast<VyrBase*>(next));
    if (!following) {
        return;
    }
    const V3 to = following->position;
    EditorDrawing::drawEditorArrow(position, to, waveStart ? kWaveColour : kViewColour, 0);
    // The outer edges of the band a screen sweeps on its way to the next node.
    const float dx = to.x - position.x;
    const float dy = to.y - position.y;
    // The band is bounded by the two screen corners lying farthest to either side of the travel
    // direction. Moving by (100, 50) gives side = 1 and the corners (-w2, h2) and (w2, -h2);
    // moving by (100, -50) gives side = -1 and (-w2, -h2) and (w2, h2). The zoom factor plays no
    // part here.
    const float side = (dx >= 0) == (dy >= 0) ? 1.0f : -1.0f;
    for (const float edge : {-1.0f, 1.0f}) {
        const float ox = edge * w2;
        const float oy = -edge * side * h2;
        drawLine(position.x + ox, position.y + oy, to.x + ox, to.y + oy, kBandColour, kBandColour);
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

// Copies only the settings; the wave, length and distance stay at the geometry node's defaults
// until it is numbered.
CameraRailGeometry::Node EditorCameraRailNode::railNode() const
{
    CameraRailGeometry::Node node;
    node.position = position;
    node.nodeType = nodeType;
    node.cameraSpeed = cameraSpeed;
    node.cameraAcceleration = cameraAcceleration;
    node.cameraZoomFactor = cameraZoomFactor;
    node.cameraZoomTimeFactor = cameraZoomTimeFactor;
    node.directionOfTravel = directionOfTravel;
    return node;
}

void EditorCameraRailNode::takeNumbers(size_t index, const CameraRailGeometry::Node& numbered)
{
    // The index comes from the caller, the other three from the numbered copy; the settings are
    // left untouched.
    railIndex = int32_t(index);
    waveIndex = numbered.waveIndex;
    segmentLength = numbered.segmentLength;
    railDistance = numbered.startDistance;
}
