#pragma once
#include <cstdint>

#include "level/A99Object.h"
#include "level/CameraRailGeometry.h"

// A node of the level's camera rail (the rail is the child order of the level's rail list): the speed,
// acceleration, zoom and heading of the segment that starts here, and whether a wave starts here. After
// loading, the level numbers the nodes: index, wave, the segment's length and where it starts on the rail.
class EditorCameraRailNode : public A99Object {
    VYR_CLASS(EditorCameraRailNode)
public:
    EditorCameraRailNode() { setEditorIcon(3); }
    enum NodeType : int32_t {
        NODE_PLAIN = 0,
        NODE_STOP = CameraRailGeometry::kStopNode,
        NODE_WAVE_START = CameraRailGeometry::kWaveStartNode,
        NODE_TYPE_COUNT = 3
    };

    void addPropertiesTo(PropertyContainer& container) override;
    // With debug drawing: the view at the node, a wave's start and the way to the next node.
    void render() override;

    // The node's settings as the rail geometry reads them.
    CameraRailGeometry::Node railNode() const;
    // Keeps the numbers the geometry gave the node at the index.
    void takeNumbers(size_t index, const CameraRailGeometry::Node& numbered);

    int32_t nodeType = NODE_PLAIN;
    float cameraSpeed = 25.0f;
    float cameraAcceleration = 25.0f;
    float cameraZoomFactor = 1.0f;
    float cameraZoomTimeFactor = 1.0f;
    float directionOfTravel = -999.0f;
    // Computed after loading, never stored.
    int32_t railIndex = -1;
    int32_t waveIndex = -1;
    float segmentLength = 0;
    float railDistance = 0;
};
