#pragma once
#include "core/V3.h"
#include "core/VyrBase.h"
#include "level/EditorReference.h"

class EditorBezierPath;
class EditorBezierVertex;

// One cubic piece of a level path, from one vertex to the next (control points a, a + ta, b - tb, b), its curve
// that of the in-game path's segment (BezierSampler), so a path flies as the editor shows it. Its length is
// measured more finely than in-game, over `kLengthSamples` points (31 chords). The curve parameter is used as it
// is: speed along a piece is not uniform.
class EditorBezierSegment : public VyrBase {
    VYR_CLASS(EditorBezierSegment)
public:
    EditorBezierSegment();

    void addPropertiesTo(PropertyContainer& container) override;
    // A watched vertex changed: the length again.
    bool handleEvent(Event& event) override;
    void netPostReplicate() override;

    // The path it belongs to and its two vertices; the body of its replicated connect call, which the path's own
    // editing does not use.
    void local_connect(EditorBezierPath* path, EditorBezierVertex* from, EditorBezierVertex* to);
    EditorBezierVertex* start() const;
    EditorBezierVertex* end() const;

    // The curve point at t (clamped to 0..1).
    V3 pointAt(float t) const;
    // The point at t on the straight line between the two vertices.
    V3 lerpEndpoints(float t) const;
    // The curve's heading at t; near the end the end vertex's tangent.
    float tangentAngleAt(float t) const;
    void computeLength();

    static constexpr int kLengthSamples = 32;

    EditorBezierPath* pPath = nullptr;
    float length = 0;

private:
    EditorReference<EditorBezierVertex> v1;
    EditorReference<EditorBezierVertex> v2;
};
