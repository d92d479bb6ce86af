/*
 * Moves the camera point along a rail of nodes, speeding up, cruising or braking as each node
 * asks. tick runs on every peer, but only the server decides on braking and segment changes, which
 * go out through the controller and are applied by local_setSegment. railPos counts from the
 * current segment's start and railDistance from the rail's start, so steps are added to both.
 * carryTravel moves the travel state through a packet, and the next tick derives the camera point
 * from it.
 */
#include "session/CameraRail.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Packet.h"
#include "net/ServerOnlyScope.h"
#include "session/GameController.h"

CameraRail::CameraRail(GameController& owner) : controller(owner) {}

void CameraRail::setGeometry(CameraRailGeometry railGeometry) { geometry = std::move(railGeometry); }

// Puts the travel back to the first node at a standstill; with an empty rail the camera point
// becomes the origin.
void CameraRail::reset()
{
    railIndex = 0;
    railPos = railDistance = railSpeed = railCruiseSpeed = railAcceleration = 0;
    railBraking = false;
    const std::vector<Node>& nodes = geometry.getNodes();
    cameraPoint = nodes.empty() ? V3() : nodes.front().position;
}

void CameraRail::local_setSegment(int32_t index, float pos, float distance, float speed, bool braking)
{
    const std::vector<Node>& nodes = geometry.getNodes();
    if (index < 0 || size_t(index) >= nodes.size()) {
        // A segment this peer's level does not have (the index comes from the wire).
        return;
    }
    railPos = pos;
    railDistance = distance;
    railBraking = braking;
    railIndex = index;
    railSpeed = speed;
    const Node& node = nodes[size_t(index)];
    // Cruise speed and acceleration come from the node, while the current speed came with the
    // call, so updateSpeed eases from one to the other.
    railCruiseSpeed = node.cameraSpeed;
    railAcceleration = node.cameraAcceleration;
    heading = geometry.headingAt(size_t(index));
    zoomFactor = node.cameraZoomFactor;
    zoomTime = node.cameraZoomTimeFactor;
    controller.local_setStarfieldDirection(heading, 1.0f);
    controller.local_setZoom(zoomFactor, zoomTime);
}

// Finds the point that lies the given travel time before a wave and moves the camera there if it
// is far enough off. Say the wave's node is at 300, the segment before it is 100 long at speed 50,
// and the one before that 100 long at speed 40. Three seconds use 2 on the first and leave 1 for
// the second, giving 200 - 40 = 160.
void CameraRail::local_positionForWave(int32_t waveInPlanet, double seconds)
{
    const std::vector<Node>& nodes = geometry.getNodes();
    const Node* node = geometry.findNodeForWave(waveInPlanet);
    if (!node) {
        return;
    }
    // Walk back from the wave's node (the rail's last node for a wave without one) until the given seconds of
    // travel are used up.
    float distance = node->startDistance;
    double left = seconds;
    int32_t before = static_cast<int32_t>(node - nodes.data()) - 1;
    for (; before >= 0; --before) {
        const Node& p = nodes[size_t(before)];
        // A segment without speed takes forever to cross, so the walk back ends there instead of
        // dividing by zero.
        const double travel = p.cameraSpeed > 0 ? p.segmentLength / p.cameraSpeed : INFINITY;
        if (travel > left) {
            distance = nodes[size_t(before) + 1].startDistance - static_cast<float>(left) * p.cameraSpeed;
            break;
        }
        left -= travel;
    }
    ServerOnlyScope scope;
    if (scope.skip) {
        return;
    }
    // Any point ahead of the camera counts as a jump; one behind it counts only beyond
    // kJumpDistance, so a small overshoot does not pull the camera back.
    const bool jump = distance > railDistance || std::fabs(railDistance - distance) > kJumpDistance;
    controller.rearmLevelTriggers();
    // If the walk ran off the rail's start, before is -1 and the camera stays where it is.
    if (before >= 0 && jump) {
        controller.setRailSegment(before, distance - nodes[size_t(before)].startDistance, distance, railCruiseSpeed,
                                  false);
    }
}

// Needs a node after railIndex, which tick makes sure of through hasSegment before calling.
void CameraRail::server_changeSegment(float length)
{
    const std::vector<Node>& nodes = geometry.getNodes();
    const Node& cur = nodes[size_t(railIndex)];
    const Node& next = nodes[size_t(railIndex) + 1];
    const bool stopNode =
        next.nodeType == CameraRailGeometry::kStopNode || next.nodeType == CameraRailGeometry::kWaveStartNode;
    // An unset waveHoldsCamera counts as not holding, so the camera runs through.
    const bool stop = stopNode && waveHoldsCamera && waveHoldsCamera();
    // The distance the segment's speed needs to brake to a standstill.
    const float v = cur.cameraSpeed;
    const float a = cur.cameraAcceleration;
    const float t = a > 0 ? v / a : 0;
    // With speed 10 and acceleration 5, t is 2 and the braking distance 20 - 10 = 10, so on a
    // segment of 100 braking starts past 90.
    const float brake = v * t - 0.5f * a * t * t;
    // Sent only when the braking state has to change, not each frame. The same test releases the
    // brake once the wave lets go.
    if (railPos > length - brake && stop != railBraking) {
        controller.setRailSegment(railIndex, railPos, railDistance, railCruiseSpeed, stop);
    }
    if (railPos > length && !stop) {
        // The position restarts at 0 for the new segment, while the distance along the whole rail
        // runs on.
        controller.setRailSegment(railIndex + 1, 0.0f, railDistance, railCruiseSpeed, false);
    }
}

// Moves the speed towards its target by at most one step and stops exactly on it: speed 10, cruise
// speed 12 and a change of 5 give 12, not 15.
void CameraRail::updateSpeed(float dt)
{
    const float change = railAcceleration * dt;
    if (railBraking) {
        railSpeed = std::max(0.0f, railSpeed - change);
    } else if (railSpeed < railCruiseSpeed) {
        railSpeed = std::min(railCruiseSpeed, railSpeed + change);
    } else {
        railSpeed = std::max(railCruiseSpeed, railSpeed - change);
    }
}

void CameraRail::tick(double, double dt)
{
    const std::vector<Node>& nodes = geometry.getNodes();
    if (nodes.empty()) {
        return;
    }
    // The index can come from a packet or from an earlier geometry, so it is brought into range
    // before it is used.
    railIndex = std::clamp(railIndex, 0, static_cast<int32_t>(nodes.size()) - 1);
    if (!hasSegment()) {
        cameraPoint = nodes[size_t(railIndex)].position;
        return;
    }
    // The frame runs on the segment it began on: after a change it lays the new node out along the old
    // segment's direction, and at the rail's last node it still takes its speed and its step.
    const Node& start = nodes[size_t(railIndex)];
    const float length = start.segmentLength;
    // A segment of length 0 gets no direction, which avoids a division by zero.
    const V3 dir = length > 0 ? (nodes[size_t(railIndex) + 1].position - start.position) * (1.0f / length) : V3();
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            server_changeSegment(length);
        }
    }
    updateSpeed(static_cast<float>(dt));
    const float step = railSpeed * static_cast<float>(dt);
    railPos += step;
    railDistance += step;
    // A peer never runs more than one unit past the segment's end while the next segment is on its way.
    const float excess = railPos - (length + 1);
    // Both counters give back the same amount, so they stay in step: with length 100 and position
    // 103, each drops by 2.
    if (excess > 0) {
        railPos -= excess;
        railDistance -= excess;
    }
    cameraPoint = nodes[size_t(railIndex)].position + dir * railPos;
}

void CameraRail::carryTravel(Packet& packet)
{
    // Works on copies, so a packet that fails halfway leaves the travel as it was. Reading and
    // writing share the one field order below.
    int32_t index = railIndex;
    float distances[] = {railPos, railDistance};
    float speeds[] = {railSpeed, railCruiseSpeed, railAcceleration};
    bool braking = railBraking;
    packet.doPackedInt(index);
    for (float& distance : distances) {
        packet.doFloat16(distance);
    }
    for (float& speed : speeds) {
        wire::Raw::carry(packet, speed);
    }
    packet.doBool(braking);
    // A writer has nothing to take back, and a failed read must not reach the members.
    if (packet.bWriting || packet.failed()) {
        return;
    }
    railIndex = index;
    railPos = distances[0];
    railDistance = distances[1];
    railSpeed = speeds[0];
    railCruiseSpeed = speeds[1];
    railAcceleration = speeds[2];
    railBraking = braking;
}
