#pragma once
#include "enemies/TentacleSite.h"
#include "level/EditorRail.h"
#include "level/EditorReference.h"
#include "level/EditorSkinnedObject.h"
#include "media/Quad.h"

class EditorBezierPath;
class MeshSkin;

// A tentacle of the level that grows along a path: its look (a tapering mesh from a reference picture), the
// rail distances at which it appears and disappears, and how it moves, recoils from pain and how far it keeps
// reaching out, which its in-game tentacle reads.
class EditorTentacle : public EditorSkinnedObject, public TentacleSite, public TentacleDefinition {
    VYR_CLASS(EditorTentacle)
public:
    EditorTentacle();

    void addPropertiesTo(PropertyContainer& container) override;
    // Ctrl+L: a path becomes its path.
    bool linkObject(EditorObject& candidate) override;
    // A new, empty mesh.
    void netPostReplicate() override;
    // The reach kept within the path, then the mesh.
    void netPostReplicateLate() override;
    void onEditorChanged() override;
    // The skin picker chooses the reference picture.
    SkinField getEditableSkin() override { return skinField(pRefQuad); }
    // In the editor also where the tentacle appears and disappears.
    void render() override;
    // Its render draws the icon, in its own colour rather than the mesh's shadow.
    bool showsEditorIcon() const override { return false; }
    // A: it appears, B: it disappears where the rail passes closest to the pointer.
    bool onEditorKey() override;

    // The in-game tentacle; fatal without a path.
    VyrBase* spawnInGameObject(int32_t& spawnSequence) override;
    VyrBase* getSpawnedObjectList() override { return objectLayer(); }
    // Only with its path: a level whose trigger names one without is refused when read.
    bool spawns() const override;

    const TentacleDefinition& tentacleDefinition() const override { return *this; }
    const Quad* referenceQuad() const override { return pRefQuad; }
    float appearDistance() const override { return appearRail.activationLength; }
    float disappearDistance() const override { return disappearRail.activationLength; }
    void copyPathTo(BezierPath& target) const override;

    EditorBezierPath* path() const;
    void setPath(EditorBezierPath* path);
    // Where the minimum extension reaches along the mesh as the path bends it, in the level.
    V3 minimumExtensionPoint();

    Quad* pRefQuad = nullptr;
    EditorRail appearRail;
    EditorRail disappearRail;

private:
    static constexpr UColor kEditorMeshColour = 0x80000000;
    static constexpr UColor kLabelColour = 0xFFFFFFFF;
    static constexpr int32_t kLabelAlignment = 0x12;
    // While edited with a path: a mark where its minimum extension reaches along the mesh.
    void labelMinimumExtension();

    void rebuild();

    EditorReference<EditorBezierPath> pBezier;
};
