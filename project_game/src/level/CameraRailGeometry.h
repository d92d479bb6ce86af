#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/V3.h"

// The shape of a camera rail: its nodes in rail order, numbered once when the geometry is made (the wave each
// node belongs to, the length of the segment to the following node and where the node starts along the rail),
// and the look-ups on it. The level document makes it from its rail nodes; the session's camera travels along it.
class CameraRailGeometry {
public:
    // A node of these types can stop the camera while the wave behind it is fought; the second also starts a wave.
    static constexpr int32_t kStopNode = 1;
    static constexpr int32_t kWaveStartNode = 2;
    // A direction below this means the node sets none: the segment gives it.
    static constexpr float kNoDirection = -9.0f;

    struct Node {
        V3 position;
        int32_t nodeType = 0;
        float cameraSpeed = 0;
        float cameraAcceleration = 0;
        float cameraZoomFactor = 1.0f;
        float cameraZoomTimeFactor = 0;
        float directionOfTravel = -10.0f;
        // Numbered with the geometry: the wave (-1 before the first wave start), the length of the segment to the
        // following node (0 on the last) and the start distance along the rail.
        int32_t waveIndex = -1;
        float segmentLength = 0;
        float startDistance = 0;
    };

    CameraRailGeometry() = default;
    // Numbers the nodes: each wave-start node begins the next wave.
    explicit CameraRailGeometry(std::vector<Node> railNodes);

    const std::vector<Node>& getNodes() const { return nodes; }
    // The first node of the wave, or the rail's last node; null for a rail without nodes.
    const Node* findNodeForWave(int32_t waveInPlanet) const;
    // The rail's point at a distance along it (the ends beyond them; the origin for a rail without nodes).
    V3 positionAt(float distance) const;
    // The rail distance of the rail point closest to the point (on ties the later segment; 0 without a segment).
    float distanceOf(const V3& point) const;
    // The heading of the segment that starts at the node (radians); the last node takes the segment ending at it.
    float headingAt(size_t index) const;

private:
    std::vector<Node> nodes;
};
