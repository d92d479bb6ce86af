#pragma once
#include <vector>

#include "level/EditorSkinnedObject.h"
#include "media/Quad.h"
#include "objects/BendingPlant.h"

class MeshSkin;

// A plant of the scenery whose mesh rests in an arc and pulses: each bend impulse sends a bump from its base to
// its tip while its phase runs from 0 to 1. The vase polyp animator gives it impulses.
class EditorBendingPlant : public EditorSkinnedObject, public BendingPlant {
    VYR_CLASS(EditorBendingPlant)
public:
    EditorBendingPlant();

    void addPropertiesTo(PropertyContainer& container) override;
    void tick(double time, double dt) override;
    // A new mesh from the reference picture, then the bend.
    void netPostReplicate() override { buildMesh(); }
    // After an edit the mesh is made anew too, so a picture chosen or mirrored in the editor shows at once.
    void onEditorChanged() override;
    // The skin picker chooses the reference picture.
    SkinField getEditableSkin() override { return skinField(pRefQuad); }
    // In the editor: dragging with B held bends the plant by the angle the pointer turns about it.
    bool handleEvent(Event& event) override;

    // The construct call with a reference picture: the object's construct, then the picture.
    void local_constructWithPicture(Quad* picture);

    void addBendImpulse(float strength, double rate) override;
    MeshSkin* mesh() const;
    size_t impulseCount() const { return impulses.size(); }

    Quad* pRefQuad = nullptr;
    float baseBendAngle = 0;
    bool bMirrorSkin = false;

private:
    struct Impulse {
        double rate;
        float strength;
        float phase;
    };
    void buildMesh();
    void bend();

    std::vector<Impulse> impulses;
};
