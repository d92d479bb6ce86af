#pragma once
#include "level/EditorRail.h"
#include "level/EditorReference.h"
#include "level/EditorSkinnedObject.h"

class EditorBezierPath;
class MeshSkin;
class Quad;

// A tentacle of the level that grows along a path: its look (a tapering mesh from a reference picture), the
// rail distances at which it appears and disappears, and how it moves, recoils from pain and how far it keeps
// reaching out, which its in-game tentacle reads. The in-game tentacle is not part of this game yet, so it
// spawns nothing.
class EditorTentacle : public EditorSkinnedObject {
    VYR_CLASS(EditorTentacle)
public:
    EditorTentacle();

    void addPropertiesTo(PropertyContainer& container) override;
    // A new, empty mesh.
    void netPostReplicate() override;
    // The reach kept within the path, then the mesh.
    void netPostReplicateLate() override;
    void onEditorChanged() override;

    // Sets up a tentacle mesh: columns every 24 units (32 at lower detail), tapering to nothing over the last 256
    // units, the picture repeating along the length and ending at the tip.
    static void buildTentacleSkin(MeshSkin& skin, const Quad& quad, float length, float scaling, bool flipH, bool flipV,
                                  bool rotate90);

    EditorBezierPath* path() const;
    void setPath(EditorBezierPath* path);

    Quad* pRefQuad = nullptr;
    EditorRail appearRail;
    EditorRail disappearRail;
    float movementSpeed = 512;
    float movementAcceleration = 512;
    float recoverSpeedFraction = 0.125f;
    double painPause = 1.0;
    float overallScaling = 1.0f;
    float minimumExtension = 0;
    float painRetraction = 50;
    bool bTexFlipHorizontal = false;
    bool bTexFlipVertical = false;
    bool bTexRotate90 = false;

private:
    void rebuild();

    EditorReference<EditorBezierPath> pBezier;
};
