#pragma once
#include <cstdint>

#include "enemies/CavePlantSite.h"
#include "level/EditorReference.h"
#include "level/EditorSkinnedObject.h"
#include "media/Quad.h"

class EditorBezierPath;
class MeshSkin;

// A cave plant of the level: a stem grown along a path from a reference picture, leaves laid along it by its
// own seed (the same on every build), and a fruit at its tip; spawned, it grows its in-game fruit, a shootable
// plant on the tip.
class EditorCavePlant : public EditorSkinnedObject, public CavePlantSite {
    VYR_CLASS(EditorCavePlant)
public:
    EditorCavePlant();

    void addPropertiesTo(PropertyContainer& container) override;
    // Ctrl+L: a path becomes its path.
    bool linkObject(EditorObject& candidate) override;
    // A new, empty mesh.
    void netPostReplicate() override;
    // The stem, the fruit and the leaves.
    void netPostReplicateLate() override;
    void onEditorChanged() override;
    // The skin picker chooses the reference picture.
    SkinField getEditableSkin() override { return skinField(pRefQuad); }
    void render() override;
    // Also until it has a path to grow along: its mesh alone is only a stub where it stands.
    bool showsEditorIcon() const override;
    // A: a new leaf layout from a fresh seed.
    bool onEditorKey() override;

    // The in-game plant; fatal without a path.
    VyrBase* spawnInGameObject(int32_t& spawnSequence) override;
    VyrBase* getSpawnedObjectList() override { return objectLayer(); }
    // Only with its path: a level whose trigger names one without is refused when read.
    bool spawns() const override;

    // Where the fruit sits: the stem's tip in the world (the origin without a path).
    V3 getTipPosition();
    V3 tipPosition() override { return getTipPosition(); }
    float tipHeading() const override;
    uint32_t fruitColour() const override { return fruitColor; }
    float sizeFactor() const override { return overallScaling; }

    EditorBezierPath* path() const;
    void setPath(EditorBezierPath* path);

    int32_t randomSeed = 0;
    Quad* pRefQuad = nullptr;
    float overallScaling = 1.0f;
    UColor fruitColor = 0xFFFFFFFF;

private:
    static constexpr int32_t kFruitPreviewFrame = 4;
    // Puts the piece at the stem's tip, turned with it, sized by the plant, in the colour; the sheet frame
    // becomes its skin when the sheet has it.
    void placeAtTip(Renderable& piece, int32_t frame, UColor colour);

    void build();
    void buildLeaves(const EditorBezierPath& bezier, float length);

    EditorReference<EditorBezierPath> pBezier;
    Renderable fruit;
    VyrBase leaves;
};
