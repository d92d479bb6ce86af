#pragma once
#include "level/EditorSkinnedObject.h"

class Quad;
class RingShape;

// A scenery disc made from a picture whose rim wobbles as time goes on and which may spin. It is placed
// by the level and replicated like the level's other objects; every peer builds its disc after
// replication. It is drawn only at higher detail, and animates only while in view and outside the editor.
class SceneryRotatingQuad : public EditorSkinnedObject {
    VYR_CLASS(SceneryRotatingQuad)
public:
    SceneryRotatingQuad();

    void tick(double time, double dt) override;
    void render() override;
    void addPropertiesTo(PropertyContainer& container) override;
    void netReplicate(Packet& packet) override;
    // Builds the disc from the picture.
    void netPostReplicate() override;
    // After the picture or the place changed; a disc without a picture keeps the one it had, or none.
    void refresh();
    void onEditorChanged() override { refresh(); }
    // The skin picker chooses the picture.
    SkinField getEditableSkin() override;

    RingShape* disc() const;

    Quad* pRefQuad = nullptr;
    double timeFactor = 1.0;
    float rotationRate = 0;
};
