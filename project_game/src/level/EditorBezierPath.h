#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "level/A99Object.h"

class BezierPath;
class EditorBezierSegment;
class EditorBezierVertex;

// A curved route of a level: a chain of vertices with tangents joined by cubic segments, measured by length,
// closed into a loop when asked. It is never spawned: navigation commands copy it into their in-game path,
// enemies and scenery evaluate it by distance. Its style says how it is evaluated: on the curve, or on the
// straight lines between the vertices.
class EditorBezierPath : public A99Object {
    VYR_CLASS(EditorBezierPath)
public:
    enum Style : int32_t { STYLE_CURVE = 0, STYLE_LINEAR = 1, STYLE_MIXED = 2, STYLE_COUNT = 3 };
    // Vertices a stored path may have.
    static constexpr int32_t kMaxVertices = 4096;
    // The longest path a level may hold.
    static constexpr float kMaxLength = 1.0e6f;

    EditorBezierPath();

    void addPropertiesTo(PropertyContainer& container) override;
    // The bounding radius: the farthest vertex.
    void netPostReplicateLate() override;
    // The transform, then the total length again.
    void onEditorChanged() override;
    // Its vertices and segments must form one chain of its own.
    std::u16string checkLoaded() const override;

    // Appends a vertex; the segment from the previous one gets a third of the chord as tangents.
    void addVertex(const V3& at);
    // Joins the last vertex back to the first.
    void closeLoop();
    // Drops the last vertex with the segments that use it; a path keeps at least two vertices.
    void removeLastVertex();
    // Puts every vertex on y = 0 with a quarter of the chord to its neighbour as its tangent.
    void straighten();
    // The vertex (or the vertex whose handle end) nearest the local point; null when none is near enough.
    EditorBezierVertex* findNearestVertex(const V3& at) const;
    EditorBezierVertex* findNearestHandle(const V3& at) const;

    // In the editor (or with debug drawing): its vertices with their handles and its curve; while edited, the
    // point of the curve nearest the pointer with how far along it lies.
    void render() override;
    // In the editor: A adds a vertex at the pointer, C closes the loop, D drops the last vertex, L straightens.
    bool onEditorKey() override;
    // In the editor: M held drags the nearest vertex to the pointer, N the nearest handle end.
    bool handleEvent(Event& event) override;

    // The point (and heading) at a distance along the curve; a looping path wraps, an open one stops at its
    // ends unless asked to continue straight past them.
    V3 evaluate(float distance, float* heading, bool extendBeforeStart, bool extendAfterEnd) const;
    // The point on the straight line of the segment that holds the distance.
    V3 evaluateLinear(float distance) const;
    // As the style says; never extends.
    V3 evaluateStyle(float distance) const;
    // The segment that holds the distance and the fraction of it (BezierSampler's walk); null without segments.
    EditorBezierSegment* segmentAtDistance(float distance, float* fraction) const;
    // Appends this path's points (world points mapped onto the play field, or the path's own with
    // `useLocalCoordinates`) to the in-game path.
    virtual void copyToBezierPath(int32_t& spawnSequence, BezierPath& target, bool useLocalCoordinates);

    int32_t vertexCount() const { return vertices.countChildren(); }
    // How many points a copy of the path gives a route.
    virtual int32_t routePoints() const { return vertexCount(); }
    int32_t segmentCount() const { return segments.countChildren(); }
    EditorBezierVertex* vertexAt(int32_t index) const;

    float totalLength = 0;
    bool bLooping = false;
    int32_t style = STYLE_CURVE;

protected:
    // A curve of the segments and length, sampled 32 points a segment by the evaluator and taken to world space.
    std::vector<V3> sampledCurve(int32_t segmentCount, float length, const std::function<V3(float)>& at) const;
    // The sampled curve as dashes: point 0 to 1, 2 to 3 and so on.
    static void drawDashes(const std::vector<V3>& curve, UColor colour);
    // A vertex's point and tangent as the copy carries them.
    void copyPoint(BezierPath& target, const V3& point, const V3& tangent, bool useLocalCoordinates);

private:
    void appendSegment(EditorBezierVertex* from, EditorBezierVertex* to);
    EditorBezierVertex* findNearest(const V3& at, bool handles) const;
    V3 pointerInLocalSpace();
    // The curve as world points, 32 a segment.
    std::vector<V3> sampledCurve() const;
    void renderPointerMark(const std::vector<V3>& curve);

    VyrBase vertices;
    VyrBase segments;
};
