/*
 * Keeps a strip of terrain as parallel per-vertex arrays of heights, normals and headings, row 0
 * for the top edge and row 1 for the bottom. Painting and smoothing go through setVertexHeights,
 * which holds the bottom at or under the top and refreshes normals and total height. Picking and
 * bouncing take a level point into local space, find the segment under its x and interpolate both
 * edges there. In the editor, pointer and key events paint, select and smooth ranges of vertices.
 */
#include "level/EditorTerrain.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/Event.h"
#include "core/MathConstants.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/Vyr.h"
#include "level/ContextEditor.h"
#include "level/EditorDrawing.h"
#include "level/EditorKeys.h"
#include "level/EditorObjectCalls.h"
#include "level/EditorTerrainCalls.h"
#include "level/PropertyArray.h"
#include "media/VyrInput.h"
#include "net/PropertyRPCBase.h"
#include "scene/Context.h"
#include "scene/FocusManager.h"

VYR_REGISTER(EditorTerrain, A99Object);

namespace {

constexpr int32_t kMaxSegmentWidth = 1 << 16;
// How near its origin the pointer picks a terrain in the editor.
constexpr float kHandleRadius = 16;
constexpr UColor kTopEdgeColour = 0xFFFFFFFF;
constexpr UColor kBottomEdgeColour = 0xFF808080;
constexpr UColor kSelectedColour = 0xFFFF0000;
constexpr UColor kUnselectedColour = 0xFFFFFFFF;
constexpr int32_t kVertexSymbol = 2;

// Turns v about the z axis and keeps z; a positive quarter turn takes (1, 0) to (0, 1).
V3 rotateZ(const V3& v, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return V3(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

}  // namespace

void EditorTerrain::addPropertiesTo(PropertyContainer& container)
{
    A99Object::addPropertiesTo(container);
    container.append(new PropertyInt(u"segments", EditorObject::kShownOnly, &segments, 0, kMaxSegments));
    container.append(new PropertyInt(u"segmentWidth", EditorObject::kShownOnly, &segmentSpacing, 0, kMaxSegmentWidth));
    // All six arrays are given the address of segments, so this one count serves as the length of
    // each.
    container.append(new PropertyArray<float>(u"heights[0]", 0, &heights[0], &segments));
    container.append(new PropertyArray<float>(u"heights[1]", 0, &heights[1], &segments));
    container.append(new PropertyArray<V3>(u"normals[0]", 0, &normals[0], &segments));
    container.append(new PropertyArray<V3>(u"normals[1]", 0, &normals[1], &segments));
    container.append(new PropertyArray<float>(u"headings[0]", 0, &headings[0], &segments));
    container.append(new PropertyArray<float>(u"headings[1]", 0, &headings[1], &segments));
    container.append(new PropertyFloat(u"totalWidth", 0, &totalWidth));
    container.append(new PropertyFloat(u"totalHeight", 0, &totalHeight));
    container.append(new PropertyBool(u"bUseForCollisions", 0, &bUseForCollisions));
    // The terrain's own construct action, which builds the default strip; it carries no values.
    container.append(
        new PropertyRPCBase(u"construct", PROPERTY_CONSTRUCTOR, std::make_unique<RPCEditorObjectConstruct>(this)));
    // The editor's resize button; a level file carries its two arguments, the current size when written.
    container.append(new PropertyRPCBase(u"resizeTerrain", 0,
                                         std::make_unique<RPCEditorTerrainResize>(this, segments, segmentSpacing)));
}

std::u16string EditorTerrain::checkLoaded() const
{
    // Two vertices are the least that form a segment for stripAt to interpolate. A NaN width
    // already fails the comparison with 0, and isfinite turns away infinity.
    const bool sized = segments >= 2 && segmentSpacing > 0 && totalWidth > 0 && std::isfinite(totalWidth);
    return sized ? u"" : u"a terrain of fewer than two vertices or no width";
}

// With no segments the upper bound is held at 0, because std::clamp requires it not to lie below
// the lower bound.
int32_t EditorTerrain::clampIndex(int32_t index) const { return std::clamp(index, 0, std::max(segments - 1, 0)); }

void EditorTerrain::resizeTerrain(int32_t newSegments, int32_t newSegmentWidth)
{
    // Typed in the editor: a terrain without a strip could be neither picked nor saved, and a larger one would take
    // memory without bound, so such a size is refused and the terrain kept.
    if (newSegments < 2 || newSegments > kMaxSegments || newSegmentWidth < 1 || newSegmentWidth > kMaxSegmentWidth) {
        return;
    }
    const int32_t kept = std::min(segments, newSegments);
    segments = newSegments;
    segmentSpacing = newSegmentWidth;
    // The width counts gaps, one fewer than the vertices: 256 vertices 32 apart span 8160. The
    // product is taken in 64 bits because 65536 * 65535 overflows int32_t.
    totalWidth = float(int64_t(newSegmentWidth) * (newSegments - 1));
    const float startHeights[2] = {256.0f, 0.0f};
    const V3 startNormals[2] = {V3(0, 1, 0), V3(0, -1, 0)};
    const float startHeadings[2] = {kHalfPi, -kHalfPi};
    for (size_t row = 0; row < 2; ++row) {
        // The first resize brings each array to exactly the kept count, even if its length was out
        // of step with segments, so that the second gives the start values to the added vertices
        // alone.
        heights[row].resize(size_t(kept));
        heights[row].resize(size_t(newSegments), startHeights[row]);
        normals[row].resize(size_t(kept));
        normals[row].resize(size_t(newSegments), startNormals[row]);
        headings[row].resize(size_t(kept));
        headings[row].resize(size_t(newSegments), startHeadings[row]);
    }
    notifyEditorChanged();
}

void EditorTerrain::local_construct()
{
    A99Object::local_construct();
    resizeTerrain(256, 32);
    for (int32_t i = 0; i < segments; ++i) {
        const float t = segments > 1 ? float(i) / float(segments - 1) : 0.0f;
        setVertexHeights(i, std::cos(kTwoPi * t) * 300.0f + 400.0f, kKeep);
    }
    // setVertexHeights sends no notification itself, so the finished valley needs one after the
    // one resizeTerrain sent for the flat strip.
    notifyEditorChanged();
}

void EditorTerrain::setVertexHeights(int32_t index, float top, float bottom)
{
    index = clampIndex(index);
    top = top == kKeep ? heights[0][size_t(index)] : top;
    bottom = bottom == kKeep ? heights[1][size_t(index)] : bottom;
    heights[0][size_t(index)] = top;
    // The top wins a conflict: with the bottom at 80, a top painted down to 50 pulls the bottom to
    // 50, and a bottom raised past the top stops there.
    heights[1][size_t(index)] = std::min(bottom, top);
    // A normal is derived from the heights on either side of its vertex, so a change at 10 would
    // leave 9 and 11 stale if they were not redone.
    for (int32_t i = index - 1; i <= index + 1; ++i) {
        updateVertexNormals(i);
    }
    const float highest = *std::max_element(heights[0].begin(), heights[0].end());
    const float lowest = *std::min_element(heights[1].begin(), heights[1].end());
    // Measured from local 0 unless the bottom dips below it: a top of 700 gives 700 with a lowest
    // bottom of 0 or 100, but 750 with -50.
    totalHeight = lowest < 0 ? highest - lowest : highest;
}

void EditorTerrain::updateVertexNormals(int32_t index)
{
    const size_t i = size_t(clampIndex(index));
    const size_t before = size_t(clampIndex(index - 1));
    const size_t after = size_t(clampIndex(index + 1));
    for (size_t row = 0; row < 2; ++row) {
        const float d = heights[row][after] - heights[row][before];
        // Perpendicular to the line between the two neighbours. With a spacing of 32 and a rise of
        // 64 it is (-64, 64), or about (-0.71, 0.71) at unit length, and the heading is a quarter
        // of pi. The y part is positive for both rows.
        const V3 n(-d, 2.0f * float(segmentSpacing), 0);
        const float length = n.length();
        normals[row][i] = length > 0 ? n * (1.0f / length) : V3(0, 1, 0);
    }
    const float d = heights[0][after] - heights[0][before];
    headings[0][i] = std::atan2(d, 2.0f * float(segmentSpacing));
    headings[1][i] = std::atan2(normals[1][i].y, normals[1][i].x) - kHalfPi;
}

V3 EditorTerrain::getVertexPosition(int32_t row, int32_t index) const
{
    // Centred on the object: 256 vertices 32 apart run from x = -4080 to 4080. The index is not
    // clamped here, unlike in getVertexNormal and edgeHeight, so callers must pass an existing
    // vertex.
    return V3(float(index * segmentSpacing) - totalWidth / 2, heights[size_t(row)][size_t(index)], 0);
}

V3 EditorTerrain::getVertexNormal(int32_t row, int32_t index) const
{
    return normals[size_t(row)][size_t(clampIndex(index))];
}

float EditorTerrain::edgeHeight(int32_t edge, int32_t point) const
{
    return heights[size_t(edge)][size_t(clampIndex(point))];
}

int32_t EditorTerrain::getSegmentIndexAt(float localX) const
{
    // A point that is not a number (a damaged anchor or transform) lies at the start, like one before it.
    const float along = totalWidth > 0 ? (localX + totalWidth / 2) / totalWidth : 0.0f;
    const float fraction = along > 0 ? std::min(along, 1.0f) : 0.0f;
    // Rounds down to a vertex: on the default strip x = 0 maps to 127.5 and gives 127, while the
    // right end gives 255, the last vertex.
    return int32_t(fraction * float(segments - 1));
}

int32_t EditorTerrain::getSegmentCoordinate(const V3& worldPoint) const
{
    return getSegmentIndexAt(world2local(worldPoint).x);
}

bool EditorTerrain::stripAt(float x, int32_t& k, float& top, float& bottom) const
{
    // A terrain of no width has no strip (and nothing to divide by).
    if (segments < 2 || !(totalWidth > 0) || x < -totalWidth / 2 || x > totalWidth / 2) {
        return false;
    }
    const float mapped = (x + totalWidth / 2) / totalWidth * float(segments - 1);
    // Held to the last segment because k + 1 is read below; the right end of the default strip
    // maps to 255 and becomes segment 254 with f = 1.
    k = std::clamp(int32_t(mapped), 0, segments - 2);
    const float x0 = getVertexPosition(0, k).x;
    const float x1 = getVertexPosition(0, k + 1).x;
    // On the default strip x = 8 falls in segment 127, which starts at -16, so f = 24 / 32 = 0.75;
    // heights of 100 and 140 would blend to 130.
    const float f = x1 > x0 ? std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f) : 0.0f;
    top = heights[0][size_t(k)] + (heights[0][size_t(k) + 1] - heights[0][size_t(k)]) * f;
    bottom = heights[1][size_t(k)] + (heights[1][size_t(k) + 1] - heights[1][size_t(k)]) * f;
    return true;
}

bool EditorTerrain::isPointInsideSkin(const V3& p)
{
    const V3 local = world2local(p);
    int32_t k = 0;
    float top = 0;
    float bottom = 0;
    if (!stripAt(local.x, k, top, bottom)) {
        return false;
    }
    // The handle reaches outside the edges, for example below a bottom at 0, but not past the
    // strip's ends, since stripAt has already refused those points.
    return (local.y > bottom && local.y < top) || (ContextEditor::active() && local.length() <= kHandleRadius);
}

bool EditorTerrain::testPointCollision(const V3& point, V3& velocity)
{
    const V3 local = world2local(point);
    int32_t k = 0;
    float top = 0;
    float bottom = 0;
    if (!stripAt(local.x, k, top, bottom) || local.y > top || local.y < bottom) {
        return false;
    }
    // The half of the strip's thickness that holds the point picks the edge; the normal is that of
    // the segment's left vertex, not a blend.
    const V3 n = local.y > (top + bottom) / 2 ? normals[0][size_t(k)] : normals[1][size_t(k)] * -1.0f;
    V3 v = rotateZ(velocity, -rotation.z);
    const float along = v.x * n.x + v.y * n.y + v.z * n.z;
    // Already moving out through that edge: the velocity is left alone, so a body still inside
    // after a bounce is not turned back in.
    if (along > 0) {
        return false;
    }
    // On a flat top a local velocity of (3, -5) has along = -5 and becomes (3, 5). The point
    // itself is not moved.
    v = v - n * (2 * along);
    velocity = rotateZ(v, rotation.z);
    return true;
}

void EditorTerrain::render()
{
    A99Object::render();
    if (!ContextEditor::active() || segments < 1) {
        return;
    }
    // One strip: the top edge left to right, then the bottom edge back, open at the left end.
    std::vector<std::pair<V3, UColor>> strip;
    for (int32_t i = 0; i < segments; ++i) {
        strip.emplace_back(xform.transformCoord(getVertexPosition(0, i)), kTopEdgeColour);
    }
    for (int32_t i = segments - 1; i >= 0; --i) {
        strip.emplace_back(xform.transformCoord(getVertexPosition(1, i)), kBottomEdgeColour);
    }
    for (size_t i = 0; i + 1 < strip.size(); ++i) {
        EditorDrawing::line(strip[i].first, strip[i + 1].first, strip[i].second, strip[i + 1].second);
    }
    if (ContextEditor::active()->editedObject() != this) {
        return;
    }
    for (size_t row = 0; row < 2; ++row) {
        for (int32_t i = 0; i < segments; ++i) {
            EditorDrawing::symbol(xform.transformCoord(getVertexPosition(int32_t(row), i)), kVertexSymbol,
                                  isSelected(row, i) ? kSelectedColour : kUnselectedColour);
        }
    }
}

bool EditorTerrain::handleEvent(Event& event)
{
    if (ContextEditor::active() && segments >= 1) {
        if (event.code == FocusManager::FOCUS_GAINED) {
            clearSelection();
        } else if (event.code == FocusManager::POINTER_MOVED) {
            paintEdges();
        } else if (event.code == FocusManager::KEY) {
            VyrInput& in = *vyr->pInput;
            // paintEdges ignores the pointer while a modifier is held, so Shift+D clears without
            // the same D selecting again.
            if (in.isDown(EditorKeys::D) && (in.modifiers == EditorKeys::kShift)) {
                clearSelection();
            } else if (in.isKeyPressed(EditorKeys::S) || in.getKeyWithRepeat() == EditorKeys::S) {
                // S smooths again and again while it is held, whatever else is held; Ctrl+S first selects the
                // whole terrain.
                if (in.modifiers == EditorKeys::kCtrl) {
                    selectAll();
                }
                smoothSelection();
            }
        }
    }
    return A99Object::handleEvent(event);
}

// An inverted range that no index satisfies. It also lets the min and max in widenSelection take
// over the first real range: widening by 10 to 12 gives exactly that.
void EditorTerrain::clearSelection() { selection = {{{999999, -1}, {999999, -1}}}; }

void EditorTerrain::selectAll() { selection = {{{0, segments - 1}, {0, segments - 1}}}; }

void EditorTerrain::widenSelection(size_t row, int32_t first, int32_t last)
{
    // One range per edge, so widening 10 to 12 by 40 to 45 selects the gap as well, 10 to 45.
    selection[row].first = std::max(std::min(selection[row].first, first), 0);
    selection[row].second = std::min(std::max(selection[row].second, last), segments - 1);
}

bool EditorTerrain::isSelected(size_t row, int32_t index) const
{
    return index >= selection[row].first && index <= selection[row].second;
}

void EditorTerrain::paintEdges()
{
    const VyrInput& in = *vyr->pInput;
    if (in.modifiers != EditorKeys::kNoModifier) {
        return;
    }
    const bool top = in.isDown(EditorKeys::A);
    const bool bottom = in.isDown(EditorKeys::Z);
    const bool select = in.isDown(EditorKeys::D);
    if (!top && !bottom && !select) {
        return;
    }
    const auto* context = static_cast<const Context*>(findContext());
    V3 a = world2local(context->previousMousePosition);
    V3 b = world2local(context->mousePosition);
    int32_t i1 = getSegmentIndexAt(a.x);
    int32_t i2 = getSegmentIndexAt(b.x);
    if (i1 > i2) {
        // The points are swapped with their indices, so a stays the left end and the blend below
        // runs the right way.
        std::swap(i1, i2);
        std::swap(a, b);
    }
    if (top || select) {
        widenSelection(0, i1, i2);
    }
    if (bottom || select) {
        widenSelection(1, i1, i2);
    }
    for (int32_t k = i1; k <= i2 && (top || bottom); ++k) {
        const float f = i2 > i1 ? std::clamp(float(k - i1) / float(i2 - i1), 0.0f, 1.0f) : 0.0f;
        // Fills the vertices a fast stroke skipped: from vertex 10 at height 100 to 14 at 300,
        // vertex 11 gets 150. A stroke within one vertex takes the newest pointer height.
        const float y = i2 > i1 ? a.y + (b.y - a.y) * f : b.y;
        setVertexHeights(k, top ? y : kKeep, bottom ? y : kKeep);
    }
    sendOwnEvent(EVENT_EDITED);
}

void EditorTerrain::smoothSelection()
{
    // The end vertices are left out because they lack a neighbour on one side. The pass works in
    // place, so each vertex sees its left neighbour already smoothed: selected heights 0, 0, 8, 0
    // become 0, 4, 2, 0.
    for (int32_t i = 1; i + 1 < segments; ++i) {
        float smoothed[2] = {kKeep, kKeep};
        for (size_t row = 0; row < 2; ++row) {
            if (isSelected(row, i)) {
                smoothed[row] = (heights[row][size_t(i) - 1] + heights[row][size_t(i) + 1]) / 2;
            }
        }
        setVertexHeights(i, smoothed[0], smoothed[1]);
    }
    for (size_t row = 0; row < 2; ++row) {
        // Holding S therefore spreads the smoothing outwards: 10 to 12 becomes 9 to 13 for the
        // next pass.
        widenSelection(row, selection[row].first - 1, selection[row].second + 1);
    }
    sendOwnEvent(EVENT_EDITED);
}
