#include "level/EditorBezierPath.h"

#include <algorithm>
#include <cmath>

#include "core/ErrorManager.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "core/PropertySubObject.h"
#include "effects/BezierPath.h"
#include "level/EditorBezierSegment.h"
#include "level/EditorBezierVertex.h"
#include "level/LevelSpace.h"
#include "level/PropertyEnum.h"

VYR_REGISTER(EditorBezierPath, A99Object);

EditorBezierPath::EditorBezierPath() { setEditorIcon(5); }

void EditorBezierPath::addPropertiesTo(PropertyContainer& container)
{
    A99Object::addPropertiesTo(container);
    container.append(new PropertyBool(u"bLooping", EditorObject::kShownOnly, &bLooping));
    container.append(new PropertyFloat(u"totalLength", EditorObject::kShownOnly, &totalLength));
    container.append(new PropertyEnum(u"style", 0, &style, STYLE_COUNT));
    container.append(new PropertySubObject(u"vertices", 0, &vertices));
    container.append(new PropertySubObject(u"segments", 0, &segments));
}

std::u16string EditorBezierPath::checkLoaded() const
{
    if (vertexCount() > kMaxVertices || !(totalLength >= 0 && totalLength <= kMaxLength)) {
        return u"a path with too many vertices or a broken length";
    }
    for (BasicLink* node = vertices.firstChild; node; node = node->next) {
        if (!dynamic_cast<EditorBezierVertex*>(static_cast<VyrBase*>(node))) {
            return u"a path vertex of another kind";
        }
    }
    for (BasicLink* node = segments.firstChild; node; node = node->next) {
        auto* segment = dynamic_cast<EditorBezierSegment*>(static_cast<VyrBase*>(node));
        if (!segment || segment->pPath != this || !segment->start() || !segment->end() ||
            segment->start()->getParent() != &vertices || segment->end()->getParent() != &vertices) {
            return u"a path segment that joins no two vertices of its path";
        }
    }
    return u"";
}

void EditorBezierPath::netPostReplicateLate()
{
    if (bOwnsSkin) {
        return;
    }
    boundsRadius = 0;
    for (BasicLink* node = vertices.firstChild; node; node = node->next) {
        boundsRadius = std::max(boundsRadius, static_cast<EditorBezierVertex*>(node)->vertex.length());
    }
}

void EditorBezierPath::onEditorChanged()
{
    A99Object::onEditorChanged();
    totalLength = 0;
    for (BasicLink* node = segments.firstChild; node; node = node->next) {
        totalLength += static_cast<EditorBezierSegment*>(node)->length;
    }
}

EditorBezierVertex* EditorBezierPath::vertexAt(int32_t index) const
{
    BasicLink* node = vertices.firstChild;
    for (; node && index > 0; --index) {
        node = node->next;
    }
    return static_cast<EditorBezierVertex*>(node);
}

void EditorBezierPath::appendSegment(EditorBezierVertex* from, EditorBezierVertex* to)
{
    auto* segment = new EditorBezierSegment;
    segment->connect(this, from, to);
    segment->netPostReplicate();
    segments.addChild(segment);
}

void EditorBezierPath::addVertex(const V3& at)
{
    auto* vertex = new EditorBezierVertex;
    vertex->vertex = at;
    auto* last = static_cast<EditorBezierVertex*>(vertices.lastChild);
    vertices.addChild(vertex);
    if (last) {
        const V3 third = (at - last->vertex) * 0.33333334f;
        if (last == vertices.firstChild) {
            last->setTangent(third);
        }
        vertex->setTangent(third);
        appendSegment(last, vertex);
    }
    onEditorChanged();
}

void EditorBezierPath::closeLoop()
{
    if (bLooping || vertexCount() < 2) {
        return;
    }
    appendSegment(static_cast<EditorBezierVertex*>(vertices.lastChild),
                  static_cast<EditorBezierVertex*>(vertices.firstChild));
    bLooping = true;
    onEditorChanged();
}

float EditorBezierPath::lookupDistance(float distance) const
{
    if (bLooping) {
        if (totalLength <= 0) {
            return 0;
        }
        const float wrapped = std::fmod(distance, totalLength);
        return wrapped < 0 ? wrapped + totalLength : wrapped;
    }
    return std::clamp(distance, 0.0f, totalLength);
}

EditorBezierSegment* EditorBezierPath::segmentAtDistance(float distance, float* fraction) const
{
    const float a = bLooping ? std::fmod(distance, totalLength) : std::clamp(distance, 0.0f, totalLength);
    float sum = 0;
    for (BasicLink* node = segments.firstChild; node; node = node->next) {
        auto* segment = static_cast<EditorBezierSegment*>(node);
        sum += segment->length;
        if (a < sum) {
            if (fraction) {
                *fraction = segment->length > 0 ? 1 - (sum - a) / segment->length : 0;
            }
            return segment;
        }
    }
    if (fraction) {
        *fraction = 1;
    }
    return static_cast<EditorBezierSegment*>(segments.lastChild);
}

V3 EditorBezierPath::evaluate(float distance, float* heading, bool extendBeforeStart, bool extendAfterEnd) const
{
    const bool hasSegments = segments.firstChild != nullptr;
    VYR_CHECK(hasSegments);
    if (!bLooping && extendBeforeStart && distance < 0) {
        const auto* first = static_cast<EditorBezierSegment*>(segments.firstChild);
        const float h = first->tangentAngleAt(0);
        if (heading) {
            *heading = h;
        }
        return first->pointAt(0) + V3(distance * std::cos(h), distance * std::sin(h), 0);
    }
    if (!bLooping && extendAfterEnd && distance > totalLength) {
        const auto* last = static_cast<EditorBezierSegment*>(segments.lastChild);
        const float h = last->tangentAngleAt(1);
        if (heading) {
            *heading = h;
        }
        const float beyond = distance - totalLength;
        return last->pointAt(1) + V3(beyond * std::cos(h), beyond * std::sin(h), 0);
    }
    float fraction = 0;
    const EditorBezierSegment* segment = segmentAtDistance(lookupDistance(distance), &fraction);
    if (heading) {
        *heading = segment->tangentAngleAt(fraction);
    }
    return segment->pointAt(fraction);
}

V3 EditorBezierPath::evaluateLinear(float distance) const
{
    const bool hasSegments = segments.firstChild != nullptr;
    VYR_CHECK(hasSegments);
    float fraction = 0;
    const EditorBezierSegment* segment = segmentAtDistance(lookupDistance(distance), &fraction);
    return segment->lerpEndpoints(fraction);
}

V3 EditorBezierPath::evaluateStyle(float distance) const
{
    return style == STYLE_CURVE ? evaluate(distance, nullptr, false, false) : evaluateLinear(distance);
}

void EditorBezierPath::copyPoint(BezierPath& target, const V3& point, const V3& tangent, bool useLocalCoordinates)
{
    if (useLocalCoordinates) {
        target.addPoint(point, tangent);
        return;
    }
    const V3 w0 = local2world(point);
    const V3 w1 = local2world(point + tangent);
    target.addPoint(LevelSpace::toPlay(w0), w1 - w0);
}

void EditorBezierPath::copyToBezierPath(int32_t&, BezierPath& target, bool useLocalCoordinates)
{
    for (BasicLink* node = vertices.firstChild; node; node = node->next) {
        const auto* vertex = static_cast<EditorBezierVertex*>(node);
        copyPoint(target, vertex->vertex, vertex->tangent, useLocalCoordinates);
    }
    if (bLooping && !target.isEmpty()) {
        target.closePath();
    }
}
