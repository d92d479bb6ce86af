#pragma once
#include <cstdint>

#include "level/EditorReference.h"
#include "level/EditorSkinnedObject.h"

class EditorBezierPath;
class MeshSkin;
class Quad;

// A cave plant of the level: a stem grown along a path from a reference picture, leaves laid along it by its
// own seed (the same on every build), and a fruit at its tip. Its in-game fruit is not part of this game yet,
// so it spawns nothing.
class EditorCavePlant : public EditorSkinnedObject {
    VYR_CLASS(EditorCavePlant)
public:
    EditorCavePlant();

    void addPropertiesTo(PropertyContainer& container) override;
    // A new, empty mesh.
    void netPostReplicate() override;
    // The stem, the fruit and the leaves.
    void netPostReplicateLate() override;
    void onEditorChanged() override;
    void render() override;

    // Where the fruit sits: the stem's tip in the world (the origin without a path).
    V3 getTipPosition();

    EditorBezierPath* path() const;
    void setPath(EditorBezierPath* path);

    int32_t randomSeed = 0;
    Quad* pRefQuad = nullptr;
    float overallScaling = 1.0f;
    UColor fruitColor = 0xFFFFFFFF;

private:
    void build();
    void buildLeaves(const EditorBezierPath& bezier, float length);

    EditorReference<EditorBezierPath> pBezier;
    Renderable fruit;
    VyrBase leaves;
};
