#pragma once
#include <cstdint>
#include <string>

#include "effects/TerrainDecoSettings.h"
#include "level/EditorReference.h"
#include "level/EditorSkinnedObject.h"

class TerrainDecoSkin;

// A band of grass, weed or rock skinned along the edge of a terrain strip, from the terrain point under
// its anchor. It rides on the terrain's transform and removes itself when the terrain goes. The level
// places and replicates it; every peer builds its band after replication. The terrain is a Renderable
// that also answers TerrainEdges. In the level editor it is dragged along the terrain and its own keys
// change the band's look.
class SceneryTerrainDeco : public EditorSkinnedObject {
    VYR_CLASS(SceneryTerrainDeco)
public:
    // Columns that a peer may ask for.
    static constexpr int32_t kMostSegmentsX = 4096;
    static constexpr int32_t kMostSegmentsY = 64;
    // The editor's A key takes columns away down to this many.
    static constexpr int32_t kFewestEditedSegmentsX = 4;

    // Sets the terrain, the picture, the columns and the flags on every peer; fatal without a picture or
    // columns.
    void construct(Renderable* terrain, Quad* refQuad, int32_t segmentsX, int32_t flags);
    virtual void local_construct(Renderable* terrain, Quad* refQuad, int32_t segmentsX, int32_t flags);

    void addPropertiesTo(PropertyContainer& container) override;
    void netReplicate(Packet& packet) override;
    // A new band for this peer; the late pass builds it.
    void netPostReplicate() override;
    void netPostReplicateLate() override;
    // Goes when its terrain goes.
    bool handleEvent(Event& event) override;
    // Only a built band on a terrain that is still there; in the editor with a mark at its anchor.
    void render() override;
    // In the editor also on the mark at its anchor, so a decoration without a band (made from the class list,
    // before it has a picture and a terrain) can still be picked, edited and deleted.
    bool isMouseInside() override;

    // Finds the terrain point under the anchor, rebuilds the band and stands the decoration on that point. A band
    // its settings cannot make (no picture, too few or too many columns or rows: typed in the editor, or read
    // from a damaged file) is not built.
    virtual void refresh();
    void onEditorChanged() override { refresh(); }
    // The skin picker chooses the picture.
    SkinField getEditableSkin() override;
    // Moves the anchor (the decoration snaps to the terrain point under it).
    void editorMoveBy(float dx, float dy, float dz) override;
    // Ctrl+T edits the terrain; Z, X and C cycle the band's flags, W and S (with Shift) nudge it off the
    // terrain, Q and A (repeating) add and remove columns.
    bool onEditorKey() override;

    // What a decoration read from a file may not hold (more columns or rows than a band can have, or a reference
    // to something that is not a terrain strip), or empty.
    std::u16string checkLoaded() const override;
    // A decoration without a picture or with fewer than two columns or rows has no band yet.
    std::u16string checkPlayable() const override;
    // Whether the settings make a band: a picture, and columns and rows within what a band can have.
    bool canBuildBand() const;

    TerrainDecoSkin* band() const;
    const TerrainEdges* terrainEdges() const;
    // A vertex of the terrain in its own space: row 0 or 1, extrapolated past either end.
    V3 terrainVertex(int32_t row, int32_t index) const;

    // Points the decoration at a terrain (or none).
    void setTerrain(Renderable* terrain);

    EditorReference<Renderable> pTerrain{this};
    TerrainDecoSettings settings;
    V3 anchorPosition;
};
