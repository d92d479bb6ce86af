/*
 * Evaluates one cubic piece between two referenced vertices and keeps its measured length in a
 * field. The geometry is read from the vertices on each call, so points and headings follow an
 * edit at once, while the length is a cached result that computeLength must refresh. That happens
 * after replication and when a NOTIFY event arrives.
 */
#include "level/EditorBezierSegment.h"

#include <algorithm>
#include <cmath>

#include "core/Event.h"
#include "core/PropertyContainer.h"
#include "core/PropertyPointer.h"
#include "effects/BezierSampler.h"
#include "level/EditorBezierPath.h"
#include "level/EditorBezierVertex.h"

VYR_REGISTER(EditorBezierSegment, VyrBase);

EditorBezierSegment::EditorBezierSegment() : v1(this), v2(this) {}

void EditorBezierSegment::addPropertiesTo(PropertyContainer& container)
{
    VyrBase::addPropertiesTo(container);
    container.append(v1.property(u"v1", 0));
    container.append(v2.property(u"v2", 0));
    container.append(new PropertyPointer(u"pPath", 0, &pPath, &EditorBezierPath::classRecord));
}

bool EditorBezierSegment::handleEvent(Event& event)
{
    // The length is refreshed before the base class sees the event, which is passed on in either
    // case.
    if (event.code == Event::NOTIFY) {
        computeLength();
    }
    return VyrBase::handleEvent(event);
}

void EditorBezierSegment::netPostReplicate() { computeLength(); }

// Does not measure by itself; the length field relies on computeLength running once both vertices
// are set.
void EditorBezierSegment::local_connect(EditorBezierPath* path, EditorBezierVertex* from, EditorBezierVertex* to)
{
    pPath = path;
    v1.set(from);
    v2.set(to);
}

EditorBezierVertex* EditorBezierSegment::start() const { return v1.get(); }
EditorBezierVertex* EditorBezierSegment::end() const { return v2.get(); }

V3 EditorBezierSegment::pointAt(float t) const
{
    const EditorBezierVertex* a = v1.get();
    const EditorBezierVertex* b = v2.get();
    // With one end missing the piece collapses to the vertex that is left, whatever t is.
    if (!a || !b) {
        return a ? a->vertex : (b ? b->vertex : V3());
    }
    return V3::cubicBezier(a->vertex, a->tangent, b->vertex, b->tangent, t);
}

V3 EditorBezierSegment::lerpEndpoints(float t) const
{
    const EditorBezierVertex* a = v1.get();
    const EditorBezierVertex* b = v2.get();
    // A missing end falls back to pointAt, which copes with one or no vertex.
    return a && b ? V3::interpolate(a->vertex, b->vertex, t, InterpolationCurve::Linear) : pointAt(t);
}

float EditorBezierSegment::tangentAngleAt(float t) const
{
    t = std::clamp(t, 0.0f, 1.0f);
    const EditorBezierVertex* b = v2.get();
    // The heading is the direction of a short forward chord. Once that step would reach t = 1 the
    // end tangent stands in: a cubic arrives along b - (b - tb) = tb, so the direction agrees. The
    // result is in radians in the x/y plane.
    const V3 direction = t + BezierSampler::kHeadingStep >= 1 ? (b ? b->tangent : V3())
                                                              : pointAt(t + BezierSampler::kHeadingStep) - pointAt(t);
    return std::atan2(direction.y, direction.x);
}

void EditorBezierSegment::computeLength()
{
    const EditorBezierVertex* a = v1.get();
    const EditorBezierVertex* b = v2.get();
    // Zero when either vertex is missing. Vertices 300 apart with tangents of 100 along the same
    // line give control points 0, 100, 200, 300 and a length of 300.
    length = a && b ? BezierSampler::length(a->vertex, a->tangent, b->vertex, b->tangent, kLengthSamples) : 0;
}
