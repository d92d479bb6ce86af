#pragma once
#include <cstdint>
#include <functional>

#include "core/V3.h"
#include "level/CameraRailGeometry.h"

class GameController;
class Packet;

// The camera's travel along a level's rail: a chain of nodes, each with the speed, acceleration, zoom and heading
// of the segment that starts at it. Every peer moves the camera point along the current segment each frame; the
// server decides the segment changes (and the braking before a node at which the wave still being fought holds
// the camera) and sends them, so the peers stay close between changes. Late joiners get the rail fields with the
// session's copy (the controller carries its rail's travel); the geometry comes from the level every peer loads.
// The session reads the camera's travel from here and keeps no copy of it. The rail is part of its game
// controller: the segment changes and the placing for a wave travel as the controller's calls.
class CameraRail {
public:
    using Node = CameraRailGeometry::Node;

    explicit CameraRail(GameController& owner);

    // A camera at most this far ahead of a wave's start point stays where it is.
    static constexpr float kJumpDistance = 200.0f;

    // The level's rail, numbered (an empty one without a level).
    void setGeometry(CameraRailGeometry railGeometry);
    // The camera stands still at the rail's start (a new planet).
    void reset();
    const CameraRailGeometry& getGeometry() const { return geometry; }

    // Moves the camera point along the rail (server: also changes and brakes segments).
    void tick(double time, double dt);
    // The travel as the session's copy carries it: the segment's node (packed), the distances into the segment
    // and along the rail (16-bit floats), the speed, cruise speed and acceleration (raw floats) and the braking
    // bit. A failed read changes nothing.
    void carryTravel(Packet& packet);

    // The bodies of the controller's rail calls: the camera is at `pos` into the segment starting at node `index`,
    // `distance` along the rail; (acts on the server) the camera is placed the given seconds of travel before the
    // wave's node.
    void local_setSegment(int32_t index, float pos, float distance, float speed, bool braking);
    void local_positionForWave(int32_t waveInPlanet, double seconds);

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
    bool hasSegment() const { return size_t(railIndex) + 1 < geometry.getNodes().size(); }

    GameController& controller;
    CameraRailGeometry geometry;
};
