/*
 * Keeps an editable path as two lists, vertices in path order and segments that each join two of
 * them, and finds points on it by distance. The editing methods change the lists and end in
 * onEditorChanged, which brings totalLength up to date for the look-ups and the drawing.
 * copyToBezierPath hands the vertices over to a BezierPath for use in play. In the editor, key
 * presses and pointer moves are turned into local coordinates, applied, and then announced with
 * EVENT_EDITED.
 */
#include "level/EditorBezierPath.h"

#include <algorithm>
#include <cmath>

#include "base/GlobalFunctions.h"
#include "core/ErrorManager.h"
#include "core/Event.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "core/PropertySubObject.h"
#include "core/Vyr.h"
#include "effects/BezierPath.h"
#include "effects/BezierSampler.h"
#include "level/ContextEditor.h"
#include "level/EditorBezierSegment.h"
#include "level/EditorBezierVertex.h"
#include "level/EditorDrawing.h"
#include "level/EditorKeys.h"
#include "level/LevelSpace.h"
#include "level/PropertyEnum.h"
#include "media/ImmediateDraw.h"
#include "media/VyrInput.h"
#include "scene/Context.h"
#include "scene/FocusManager.h"

VYR_REGISTER(EditorBezierPath, A99Object);

namespace {

constexpr UColor kVertexColour = 0x8080FF00;
constexpr UColor kCurveColour = 0xFF80FF00;
constexpr int32_t kVertexSymbol = 5;
constexpr int32_t kCurvePointsPerSegment = 32;
// Vertices and handles farther than this (squared) from the point are never the nearest.
constexpr float kNearestBound = 9.998e7f;

}  // namespace

EditorBezierPath::EditorBezierPath() { setEditorIcon(5); }

void EditorBezierPath::addPropertiesTo(PropertyContainer& container)
{
    A99Object::addPropertiesTo(container);
    // Shown but not for editing: closeLoop sets the flag, and onEditorChanged works out the
    // length.
    container.append(new PropertyBool(u"bLooping", EditorObject::kShownOnly, &bLooping));
    container.append(new PropertyFloat(u"totalLength", EditorObject::kShownOnly, &totalLength));
    container.append(new PropertyEnum(u"style", 0, &style, STYLE_COUNT));
    container.append(new PropertySubObject(u"vertices", 0, &vertices));
    container.append(new PropertySubObject(u"segments", 0, &segments));
}

std::u16string EditorBezierPath::checkLoaded() const
{
    // Written as "not within the range" so that a length that is not a number is refused too.
    if (vertexCount() > kMaxVertices || !(totalLength >= 0 && totalLength <= kMaxLength)) {
        return u"a path with too many vertices or a broken length";
    }
    // The other methods cast the children of both lists without asking for their type, so a child
    // of a wrong class must be stopped here.
    for (BasicLink* node = vertices.firstChild; node; node = node->next) {
        if (!dynamic_cast<EditorBezierVertex*>(static_cast<VyrBase*>(node))) {
            return u"a path vertex of another kind";
        }
    }
    for (BasicLink* node = segments.firstChild; node; node = node->next) {
        auto* segment = dynamic_cast<EditorBezierSegment*>(static_cast<VyrBase*>(node));
        // Both ends must be in this path's own vertex list: a segment reaching into another path
        // would be left pointing at a vertex this path does not control.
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
    // The radius reaches to the vertex farthest from the local origin; handles are not counted. An
    // object with its own skin keeps the radius it has.
    boundsRadius = 0;
    for (BasicLink* node = vertices.firstChild; node; node = node->next) {
        boundsRadius = std::max(boundsRadius, static_cast<EditorBezierVertex*>(node)->vertex.length());
    }
}

void EditorBezierPath::onEditorChanged()
{
    A99Object::onEditorChanged();
    // Adds up the lengths the segments hold and does not measure the curves anew, so each segment
    // must be up to date before this runs.
    totalLength = 0;
    for (BasicLink* node = segments.firstChild; node; node = node->next) {
        totalLength += static_cast<EditorBezierSegment*>(node)->length;
    }
}

// Walks the list, so the cost grows with the index. An index past the end gives null, and a
// negative one the first vertex.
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
    // The ends are connected before netPostReplicate runs on the segment, and only then does it
    // join the list.
    segment->local_connect(this, from, to);
    segment->netPostReplicate();
    segments.addChild(segment);
}

void EditorBezierPath::addVertex(const V3& at)
{
    auto* vertex = new EditorBezierVertex;
    vertex->vertex = at;
    // Read before the new vertex is added, which would otherwise be the last child itself.
    auto* last = static_cast<EditorBezierVertex*>(vertices.lastChild);
    vertices.addChild(vertex);
    if (last) {
        // Handles a third of the way along make a cubic curve run straight and evenly: from x = 0
        // to x = 30 both tangents are 10 long. The first vertex gets its tangent only now, as it
        // had no direction while it was alone; later ones keep theirs, so the curve so far does
        // not change.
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
    // Closing twice would add a second closing segment, and a single vertex has no other end to
    // join.
    if (bLooping || vertexCount() < 2) {
        return;
    }
    appendSegment(static_cast<EditorBezierVertex*>(vertices.lastChild),
                  static_cast<EditorBezierVertex*>(vertices.firstChild));
    bLooping = true;
    onEditorChanged();
}

EditorBezierSegment* EditorBezierPath::segmentAtDistance(float distance, float* fraction) const
{
    return BezierSampler::segmentAt<EditorBezierSegment>(segments, distance, totalLength, bLooping, fraction);
}

V3 EditorBezierPath::evaluate(float distance, float* heading, bool extendBeforeStart, bool extendAfterEnd) const
{
    if (segments.firstChild == nullptr) {
        failedCheck("!segments.isEmpty()", VYR_LABEL, __FILE__, __LINE__);
    }
    // Before the start the path goes on as a straight line along the first tangent. The distance
    // is negative, so the product already points backwards: -5 with a heading of 0 lies 5 to the
    // left of the start. A looping path has no ends and skips both extensions.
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
        // Only the part past the end is laid along the last tangent: a distance of 110 on a path
        // of 100 goes 10 beyond.
        const float beyond = distance - totalLength;
        return last->pointAt(1) + V3(beyond * std::cos(h), beyond * std::sin(h), 0);
    }
    float fraction = 0;
    const EditorBezierSegment* segment = segmentAtDistance(distance, &fraction);
    if (heading) {
        *heading = segment->tangentAngleAt(fraction);
    }
    return segment->pointAt(fraction);
}

// Takes the same segment and fraction as the curve would, but on the straight line between the
// segment's two vertices.
V3 EditorBezierPath::evaluateLinear(float distance) const
{
    if (segments.firstChild == nullptr) {
        failedCheck("!segments.isEmpty()", VYR_LABEL, __FILE__, __LINE__);
    }
    float fraction = 0;
    const EditorBezierSegment* segment = segmentAtDistance(distance, &fraction);
    return segment->lerpEndpoints(fraction);
}

V3 EditorBezierPath::evaluateStyle(float distance) const
{
    // Asks for no extension, so distances outside the path are left to segmentAtDistance.
    return style == STYLE_CURVE ? evaluate(distance, nullptr, false, false) : evaluateLinear(distance);
}

void EditorBezierPath::copyPoint(BezierPath& target, const V3& point, const V3& tangent, bool useLocalCoordinates)
{
    if (useLocalCoordinates) {
        target.addPoint(point, tangent);
        return;
    }
    const V3 w0 = local2world(point);
    // The tangent is a direction, so it is transformed as the difference of two points, in which
    // the object's position cancels out: moved by 100, 105 and 115 still differ by 10. Only the
    // point itself goes through toPlay.
    const V3 w1 = local2world(point + tangent);
    target.addPoint(LevelSpace::toPlay(w0), w1 - w0);
}

// The sequence plays no part here, as a plain path is the same for every spawn;
// EditorBezierOffsetter overrides this to give each its own route.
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

void EditorBezierPath::removeLastVertex()
{
    auto* last = static_cast<EditorBezierVertex*>(vertices.lastChild);
    // Two vertices always remain, so a path that has a segment is not shortened to a single point.
    if (vertexCount() <= 2) {
        return;
    }
    // The segments that touch the vertex go before it, since they refer to it. The loop steps to
    // the next node before deleting, because a deleted segment can no longer be asked for its
    // neighbour.
    for (BasicLink* node = segments.firstChild; node;) {
        auto* segment = static_cast<EditorBezierSegment*>(node);
        node = node->next;
        if (segment->start() == last || segment->end() == last) {
            segments.removeChild(segment);
            delete segment;
        }
    }
    vertices.removeChild(last);
    delete last;
    onEditorChanged();
}

// Lays all vertices on y = 0 and keeps their x and z. Each pair sets both its tangents to a
// quarter of the way between them, and the next pair then overwrites the one they share: vertices
// at x = 0, 40 and 120 end with tangents of 10, 20 and 20.
void EditorBezierPath::straighten()
{
    EditorBezierVertex* previous = nullptr;
    for (BasicLink* node = vertices.firstChild; node; node = node->next) {
        auto* vertex = static_cast<EditorBezierVertex*>(node);
        vertex->vertex.y = 0;
        vertex->notifyLinks();
        if (previous) {
            const V3 quarter =
                V3(vertex->vertex.x - previous->vertex.x, 0, vertex->vertex.z - previous->vertex.z) * 0.25f;
            previous->setTangent(quarter);
            vertex->setTangent(quarter);
        }
        previous = vertex;
    }
    onEditorChanged();
}

// Compares squared distances, which spares the root. On a tie the earlier vertex stays, and the
// result is null when there is none in reach. For handles the point measured is vertex plus
// tangent, but the vertex is what is returned.
EditorBezierVertex* EditorBezierPath::findNearest(const V3& at, bool handles) const
{
    EditorBezierVertex* nearest = nullptr;
    float best = kNearestBound;
    for (BasicLink* node = vertices.firstChild; node; node = node->next) {
        auto* vertex = static_cast<EditorBezierVertex*>(node);
        const V3 d = (handles ? vertex->vertex + vertex->tangent : vertex->vertex) - at;
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        if (squared < best) {
            best = squared;
            nearest = vertex;
        }
    }
    return nearest;
}

V3 EditorBezierPath::pointerInLocalSpace()
{
    const V3 pointer = static_cast<Context*>(findContext())->mousePosition;
    Matrix4 inverse;
    // A transform that cannot be inverted, such as a scale of 0, leaves the pointer in its
    // original coordinates.
    return xform.inverse(inverse) ? inverse.transformCoord(pointer) : pointer;
}

EditorBezierVertex* EditorBezierPath::findNearestVertex(const V3& at) const { return findNearest(at, false); }

EditorBezierVertex* EditorBezierPath::findNearestHandle(const V3& at) const { return findNearest(at, true); }

// Each key acts only without modifiers, and the event goes out after the change is made.
// Straightening announces its edit but returns false, as an unknown key does. The input must exist
// here, for it is used without a test.
bool EditorBezierPath::onEditorKey()
{
    const VyrInput& input = *vyr->pInput;
    const auto pressed = [&input](int32_t key) {
        return input.isKeyPressedWithModifiers(key, EditorKeys::kNoModifier);
    };
    if (pressed(EditorKeys::A)) {
        addVertex(pointerInLocalSpace());
    } else if (pressed(EditorKeys::C)) {
        closeLoop();
    } else if (pressed(EditorKeys::D)) {
        removeLastVertex();
    } else if (pressed(EditorKeys::L)) {
        straighten();
        sendOwnEvent(EVENT_EDITED);
        return false;
    } else {
        return false;
    }
    sendOwnEvent(EVENT_EDITED);
    return true;
}

bool EditorBezierPath::handleEvent(Event& event)
{
    const VyrInput* input = vyr->pInput;
    if (event.code != FocusManager::POINTER_MOVED || !ContextEditor::active() || !input ||
        input->modifiers != EditorKeys::kNoModifier) {
        return A99Object::handleEvent(event);
    }
    const bool moveVertex = input->isDown(EditorKeys::M);
    // With both keys held M wins, and the vertex moves rather than its handle.
    if (!moveVertex && !input->isDown(EditorKeys::N)) {
        return A99Object::handleEvent(event);
    }
    const V3 pointer = pointerInLocalSpace();
    if (EditorBezierVertex* vertex = moveVertex ? findNearestVertex(pointer) : findNearestHandle(pointer)) {
        if (moveVertex) {
            vertex->vertex = pointer;
            vertex->notifyLinks();
        } else {
            // A tangent is stored relative to its vertex, so the pointer's position has to be made
            // relative as well.
            vertex->setTangent(pointer - vertex->vertex);
        }
        sendOwnEvent(EVENT_EDITED);
    }
    // The move counts as handled even when no vertex was near enough to change.
    return true;
}

std::vector<V3> EditorBezierPath::sampledCurve() const
{
    return sampledCurve(segmentCount(), totalLength, [this](float distance) { return evaluateStyle(distance); });
}

std::vector<V3> EditorBezierPath::sampledCurve(int32_t segmentCount, float length,
                                               const std::function<V3(float)>& at) const
{
    // One segment gives 32 points at even distances; dividing by n - 1 puts the last exactly at
    // the full length. With no segments the loop does not run, so the division is not reached.
    const int32_t n = kCurvePointsPerSegment * segmentCount;
    std::vector<V3> points;
    for (int32_t j = 0; j < n; ++j) {
        points.push_back(xform.transformCoord(at(float(j) / float(n - 1) * length)));
    }
    return points;
}

void EditorBezierPath::drawDashes(const std::vector<V3>& curve, UColor colour)
{
    // Joining points 0 and 1, then 2 and 3, leaves every second gap open: 32 points make 16
    // dashes.
    for (size_t j = 0; j + 1 < curve.size(); j += 2) {
        drawLine(curve[j].x, curve[j].y, curve[j + 1].x, curve[j + 1].y, colour, colour);
    }
}

void EditorBezierPath::render()
{
    A99Object::render();
    if (!EditorDrawing::showsLinks()) {
        return;
    }
    for (BasicLink* node = vertices.firstChild; node; node = node->next) {
        const auto* vertex = static_cast<const EditorBezierVertex*>(node);
        const V3 at = xform.transformCoord(vertex->vertex);
        const V3 handle = xform.transformCoord(vertex->vertex + vertex->tangent);
        EditorDrawing::symbol(at, kVertexSymbol, kVertexColour);
        EditorDrawing::line(at, handle, kVertexColour, kCurveColour);
    }
    // Looking up a point needs at least one segment, so a path of a single vertex stops after its
    // symbol.
    if (segmentCount() == 0) {
        return;
    }
    const ContextEditor* editor = ContextEditor::active();
    const bool edited = editor && editor->editedObject() == this;
    const UColor colour = edited ? randomBrightColor() : kCurveColour;
    const std::vector<V3> curve = sampledCurve();
    drawDashes(curve, colour);
    if (edited) {
        renderPointerMark(curve);
    }
}

// Marks the place on the curve nearest to the pointer and labels it with its share of the path and
// its distance. It needs at least two points, which render provides by returning early without
// segments.
void EditorBezierPath::renderPointerMark(const std::vector<V3>& curve)
{
    const V3 pointer = static_cast<Context*>(findContext())->mousePosition;
    float best = 999999.0f;
    size_t bestPiece = 0;
    float bestU = 0;
    for (size_t j = 0; j + 1 < curve.size(); ++j) {
        const V3 piece = curve[j + 1] - curve[j];
        const float length = piece.length();
        const V3 e = length > 0 ? piece * (1.0f / length) : V3();
        const V3 v = pointer - curve[j];
        // The same projection as on a camera rail: before the piece its start counts, past it its
        // end, and between them the perpendicular distance in x and y.
        const float p = v.x * e.x + v.y * e.y + v.z * e.z;
        float distance = std::fabs(-e.y * v.x + e.x * v.y);
        float u = length > 0 ? p / length : 0;
        if (p < 0) {
            distance = v.length();
            u = 0;
        } else if (p > length) {
            distance = (pointer - curve[j + 1]).length();
            u = 1;
        }
        if (distance <= best) {
            best = distance;
            bestPiece = j;
            bestU = u;
        }
    }
    // The samples are evenly spaced by distance, so their index gives the share of the length:
    // halfway along piece 15 of 31 is 15.5 / 31 = 0.5, which on a path of 200 is a distance of
    // 100.
    const float along = (float(bestPiece) + bestU) / float(curve.size() - 1);
    const V3 mark = curve[bestPiece] + (curve[bestPiece + 1] - curve[bestPiece]) * bestU;
    EditorDrawing::drawEditorCross(mark, 0xFFFFFFFF);
    EditorDrawing::label(mark + V3(10, -10, 0), kCurveColour,
                         formatString(u"a=%.3lf, l=%.3lf", double(along), double(along * totalLength)));
}
