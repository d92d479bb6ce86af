#include "level/EditorBezierSegment.h"

#include <algorithm>
#include <cmath>

#include "core/Event.h"
#include "core/PropertyContainer.h"
#include "core/PropertyPointer.h"
#include "level/EditorBezierPath.h"
#include "level/EditorBezierVertex.h"

VYR_REGISTER(EditorBezierSegment, VyrBase);

namespace {

V3 lerpPoint(const V3& a, const V3& b, float t) { return a + (b - a) * t; }

}  // namespace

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
    if (event.code == Event::NOTIFY) {
        computeLength();
    }
    return VyrBase::handleEvent(event);
}

void EditorBezierSegment::netPostReplicate() { computeLength(); }

void EditorBezierSegment::connect(EditorBezierPath* path, EditorBezierVertex* from, EditorBezierVertex* to)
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
    if (!a || !b) {
        return a ? a->vertex : (b ? b->vertex : V3());
    }
    t = std::clamp(t, 0.0f, 1.0f);
    const V3 p0 = a->vertex;
    const V3 p1 = a->vertex + a->tangent;
    const V3 p2 = b->vertex - b->tangent;
    const V3 p3 = b->vertex;
    const V3 q0 = lerpPoint(p0, p1, t);
    const V3 q1 = lerpPoint(p1, p2, t);
    const V3 q2 = lerpPoint(p2, p3, t);
    return lerpPoint(lerpPoint(q0, q1, t), lerpPoint(q1, q2, t), t);
}

V3 EditorBezierSegment::lerpEndpoints(float t) const
{
    const EditorBezierVertex* a = v1.get();
    const EditorBezierVertex* b = v2.get();
    return a && b ? lerpPoint(a->vertex, b->vertex, std::clamp(t, 0.0f, 1.0f)) : pointAt(t);
}

float EditorBezierSegment::tangentAngleAt(float t) const
{
    t = std::clamp(t, 0.0f, 1.0f);
    const EditorBezierVertex* b = v2.get();
    const V3 direction = t + kHeadingStep >= 1 ? (b ? b->tangent : V3()) : pointAt(t + kHeadingStep) - pointAt(t);
    return std::atan2(direction.y, direction.x);
}

void EditorBezierSegment::computeLength()
{
    length = 0;
    V3 previous = pointAt(0);
    for (int32_t i = 0; i < 32; ++i) {
        const V3 p = pointAt(float(i) / 31.0f);
        length += (p - previous).length();
        previous = p;
    }
}
