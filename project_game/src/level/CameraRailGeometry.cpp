/*
 * Measures a camera rail once, then converts between places on it and distances along it. The
 * constructor stores each node's wave, segment length and start distance; positionAt turns a
 * distance into a point and distanceOf a point into a distance, both from those stored numbers. No
 * method changes the nodes afterwards, so the numbers stay true to the positions.
 */
#include "level/CameraRailGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

CameraRailGeometry::CameraRailGeometry(std::vector<Node> railNodes) : nodes(std::move(railNodes))
{
    int32_t wave = -1;
    float distance = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node& node = nodes[i];
        // Counted before the wave is stored, so a start node belongs to the wave it starts: node
        // types 1, 2, 1, 2 give waves -1, 0, 0, 1.
        if (node.nodeType == kWaveStartNode) {
            ++wave;
        }
        node.waveIndex = wave;
        node.segmentLength = i + 1 < nodes.size() ? (nodes[i + 1].position - node.position).length() : 0;
        node.startDistance = distance;
        distance += node.segmentLength;
    }
}

const CameraRailGeometry::Node* CameraRailGeometry::findNodeForWave(int32_t waveInPlanet) const
{
    const auto found =
        std::find_if(nodes.begin(), nodes.end(), [&](const Node& node) { return node.waveIndex == waveInPlanet; });
    if (found != nodes.end()) {
        return &*found;
    }
    return nodes.empty() ? nullptr : &nodes.back();
}

V3 CameraRailGeometry::positionAt(float distance) const
{
    if (nodes.empty()) {
        return V3();
    }
    float left = distance;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        const V3 from = nodes[i].position;
        const float length = nodes[i].segmentLength;
        if (left < 0) {
            return from;
        }
        // With segments of 10 and 20, a distance of 15 leaves 5 for the second and lands a quarter
        // along it. A zero length gives the start point instead of dividing 0 by 0.
        if (length >= left) {
            return length > 0 ? from + (nodes[i + 1].position - from) * (left / length) : from;
        }
        left -= length;
    }
    return nodes.back().position;
}

float CameraRailGeometry::distanceOf(const V3& p) const
{
    float best = 999999.0f;
    float result = 0;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        const V3 from = nodes[i].position;
        const V3 to = nodes[i + 1].position;
        const float length = nodes[i].segmentLength;
        const float along = nodes[i].startDistance;
        const V3 u = length > 0 ? (to - from) * (1.0f / length) : V3();
        const V3 offset = p - from;
        // The projection on the unit direction: below 0 the segment's start is nearest, beyond the
        // length its end, and in between the foot of the perpendicular.
        const float t = offset.x * u.x + offset.y * u.y + offset.z * u.z;
        float candidate = 0;
        float candidateResult = 0;
        // A segment of no length (two nodes at one point) is that point: it has no line to measure from.
        if (t < 0 || length <= 0) {
            candidate = offset.length();
            candidateResult = along;
        } else if (t > length) {
            candidate = (p - to).length();
            candidateResult = along + length;
        } else {
            candidate = std::fabs(u.x * offset.y - u.y * offset.x);
            candidateResult = along + t;
        }
        if (candidate <= best) {
            best = candidate;
            result = candidateResult;
        }
    }
    return result;
}

float CameraRailGeometry::headingAt(size_t index) const
{
    const Node& node = nodes[index];
    if (node.directionOfTravel >= kNoDirection) {
        return node.directionOfTravel;
    }
    // The index must name a node. The test for 0 keeps index - 1 from wrapping round on a rail of
    // one node, whose heading comes out as 0.
    const Node& from = index + 1 < nodes.size() ? node : nodes[index == 0 ? 0 : index - 1];
    const Node& to = index + 1 < nodes.size() ? nodes[index + 1] : node;
    return std::atan2(to.position.y - from.position.y, to.position.x - from.position.x);
}
