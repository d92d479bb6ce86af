#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "core/V3.h"
#include "core/VyrBase.h"

// The camera's travel along a level's rail: a chain of nodes, each with the speed, acceleration, zoom and heading
// of the segment that starts at it. Every peer moves the camera point along the current segment each frame; the
// server decides the segment changes (and the braking before a node at which the wave still being fought holds
// the camera) and sends them, so the peers stay close between changes. Late joiners get the rail fields with the
// object's copy; the nodes come from the level every peer loads.
class CameraRail : public VyrBase {
    VYR_CLASS(CameraRail)
public:
    // A node can stop the camera while the wave behind it is fought.
    static constexpr int32_t kStopNode = 1;
    static constexpr int32_t kWaveStopNode = 2;
    // A direction below this means the node sets none: the segment gives it.
    static constexpr float kNoDirection = -9.0f;
    // A camera at most this far ahead of a wave's start point stays where it is.
    static constexpr float kJumpDistance = 200.0f;

    struct Node {
        V3 position;
        int32_t nodeType = 0;
        float cameraSpeed = 0;
        float cameraAcceleration = 0;
        float cameraZoomFactor = 1.0f;
        float cameraZoomTimeFactor = 0;
        float directionOfTravel = -10.0f;
        int32_t waveIndex = -1;
        // Computed by setNodes: the length of the segment to the following node and the start distance along the
        // rail.
        float segmentLength = 0;
        float startDistance = 0;
    };

    // The level's nodes in rail order; their lengths and start distances are computed here.
    void setNodes(std::vector<Node> newNodes);
    // The camera stands still at the rail's start (a new planet).
    void reset();
    const std::vector<Node>& getNodes() const { return nodes; }

    // Moves the camera point along the rail (server: also changes and brakes segments).
    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;

    // Replicated: the camera is at `pos` into the segment starting at node `index`, `distance` along the rail.
    void setSegment(int32_t index, float pos, float distance, float speed, bool braking);
    // Replicated; acts on the server: places the camera the given seconds of travel before the wave's node.
    void positionForWave(int32_t waveInPlanet, double seconds);
    // Replicated: asks the level to arm its trigger points again.
    void rearmTriggers();

    void local_setSegment(int32_t index, float pos, float distance, float speed, bool braking);
    void local_positionForWave(int32_t waveInPlanet, double seconds);
    void local_rearmTriggers();

    // The first node of the wave, or null.
    const Node* findNodeForWave(int32_t waveInPlanet) const;
    // The heading of the segment that starts at the node (radians).
    float headingAt(size_t index) const;

    // Server: whether the wave in progress holds the camera at a stop node (not finished, or objects deferred).
    std::function<bool()> waveHoldsCamera;
    // The level's trigger points are armed again.
    std::function<void()> onRearmTriggers;

    int32_t railIndex = 0;
    float railPos = 0;
    float railDistance = 0;
    float railSpeed = 0;
    float railCruiseSpeed = 0;
    float railAcceleration = 0;
    bool railBraking = false;
    // Where the camera stands now; the level's layers follow it.
    V3 cameraPoint;
    // The segment's heading and zoom (factor and seconds of the change), for the starfield and the camera.
    float heading = 0;
    float zoomFactor = 1.0f;
    float zoomTime = 0;

private:
    void server_changeSegment(float length);
    void updateSpeed(float dt);
    bool hasSegment() const { return size_t(railIndex) + 1 < nodes.size(); }

    std::vector<Node> nodes;
};
