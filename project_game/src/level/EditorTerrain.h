#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "effects/TerrainEdges.h"
#include "level/A99Object.h"

// The ground or ceiling of a level: a horizontal strip of vertices, segmentWidth apart and centred on the
// object, each with a top and a bottom height (the bottom never above the top), a normal and a slope angle on
// both edges. Pick-ups bounce off it; decorations are laid along its edges.
class EditorTerrain : public A99Object, public TerrainEdges {
    VYR_CLASS(EditorTerrain)
public:
    static constexpr int32_t kMaxSegments = 65536;
    // A height argument that keeps the current height.
    static constexpr float kKeep = -9999.0f;

    // Points are taken into its own space: it keeps its inverse transform.
    EditorTerrain()
    {
        bHasInvXform = true;
        setEditorIcon(4);
    }

    void addPropertiesTo(PropertyContainer& container) override;
    std::u16string checkLoaded() const override;
    // Inside the strip between the edges, or in the editor on its handle at its origin (the editor's pick test).
    bool isPointInsideSkin(const V3& p) override;
    // In the editor: its outline, and while edited a marker on every vertex, red where selected.
    void render() override;
    // In the editor: A, Z or D held while the pointer moves paint the top or bottom edge (D only selects); S
    // smooths the selected vertices and widens the selection; Shift with D held clears the selection.
    bool handleEvent(Event& event) override;

    // The default strip: 256 vertices 32 apart, the top edge a cosine valley from 700 down to 100 and back.
    void local_construct() override;
    // New arrays of the count (tops 256, bottoms 0), keeping the vertices both have.
    void resizeTerrain(int32_t newSegments, int32_t newSegmentWidth);
    void setVertexHeights(int32_t index, float top, float bottom);
    V3 getVertexPosition(int32_t row, int32_t index) const;
    V3 getVertexNormal(int32_t row, int32_t index) const;
    int32_t getSegmentIndexAt(float localX) const;
    int32_t getSegmentCoordinate(const V3& worldPoint) const;
    // A point of the level inside the strip with a velocity toward the edge it is nearer: the velocity is
    // reflected off that edge and the answer is true.
    bool testPointCollision(const V3& point, V3& velocity);

    int32_t pointCount() const override { return segments; }
    int32_t segmentWidth() const override { return segmentSpacing; }
    float edgeHeight(int32_t edge, int32_t point) const override;
    V3 edgeNormal(int32_t edge, int32_t point) const override { return getVertexNormal(edge, point); }
    int32_t segmentCoordinate(const V3& worldPoint) const override { return getSegmentCoordinate(worldPoint); }

    bool bUseForCollisions = true;
    int32_t segments = 0;
    int32_t segmentSpacing = 0;
    std::array<std::vector<float>, 2> heights;
    std::array<std::vector<V3>, 2> normals;
    std::array<std::vector<float>, 2> headings;
    float totalWidth = 0;
    float totalHeight = 0;

private:
    // The segment under a local x and the top and bottom heights there; false outside the strip.
    bool stripAt(float x, int32_t& k, float& top, float& bottom) const;
    void updateVertexNormals(int32_t index);
    int32_t clampIndex(int32_t index) const;
    void clearSelection();
    void selectAll();
    void widenSelection(size_t row, int32_t first, int32_t last);
    bool isSelected(size_t row, int32_t index) const;
    void paintEdges();
    void smoothSelection();

    // The vertices selected on each edge while editing, first and last; none when first > last.
    std::array<std::pair<int32_t, int32_t>, 2> selection{{{999999, -1}, {999999, -1}}};
};
