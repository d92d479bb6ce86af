/*
 * Builds the preview mesh of a tentacle and spawns the in-game one. After replication an empty
 * mesh is installed, then the reach is clamped to the path's length and rebuild fills the mesh and
 * bends it along the linked path; an editor change runs rebuild again. A linked path with at least
 * one segment is what makes spawns true, and until then render adds an icon. The spawned tentacle
 * receives this object's identifier, and copyPathTo hands out the path's shape.
 */
#include "level/EditorTentacle.h"

#include <algorithm>
#include <utility>

#include "core/ErrorManager.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "core/PropertyPointer.h"
#include "core/PropertySubObject.h"
#include "core/Vyr.h"
#include "effects/BezierPath.h"
#include "effects/MeshSkin.h"
#include "effects/TentacleMesh.h"
#include "enemies/Tentacle.h"
#include "level/ContextEditor.h"
#include "level/EditorBezierPath.h"
#include "level/EditorDrawing.h"
#include "level/EditorKeys.h"
#include "media/Quad.h"
#include "media/VyrInput.h"

VYR_REGISTER(EditorTentacle, EditorSkinnedObject);

EditorTentacle::EditorTentacle() : pBezier(this)
{
    pRefQuad = findQuad(u"quorvane:0");
}

void EditorTentacle::addPropertiesTo(PropertyContainer& container)
{
    EditorSkinnedObject::addPropertiesTo(container);
    container.append(new PropertyPointer(u"pRefQuad", PROPERTY_RESOURCE, &pRefQuad, &Quad::classRecord));
    container.append(pBezier.property(u"pBezier"));
    container.append(new PropertySubObject(u"appearRail", 0, &appearRail));
    container.append(new PropertySubObject(u"disappearRail", 0, &disappearRail));
    container.append(new PropertyFloat(u"movementSpeed", 0, &movementSpeed));
    container.append(new PropertyFloat(u"movementAcceleration", 0, &movementAcceleration));
    container.append(new PropertyFloat(u"recoverSpeedFraction", 0, &recoverSpeedFraction));
    container.append(new PropertyDouble(u"painPause", 0, &painPause));
    container.append(new PropertyFloat(u"overallScaling", 0, &overallScaling));
    container.append(new PropertyFloat(u"minimumExtension", 0, &minimumExtension));
    container.append(new PropertyFloat(u"painRetraction", 0, &painRetraction));
    container.append(new PropertyBool(u"bTexFlipHorizontal", 0, &bTexFlipHorizontal));
    container.append(new PropertyBool(u"bTexFlipVertical", 0, &bTexFlipVertical));
    container.append(new PropertyBool(u"bTexRotate90", 0, &bTexRotate90));
}

EditorBezierPath* EditorTentacle::path() const { return pBezier.get(); }
void EditorTentacle::setPath(EditorBezierPath* path) { pBezier.set(path); }

// rebuild does nothing without a MeshSkin, so this empty one has to be in place before
// netPostReplicateLate runs.
void EditorTentacle::netPostReplicate() { replaceSkin(new MeshSkin); }

void EditorTentacle::netPostReplicateLate()
{
    if (const EditorBezierPath* bezier = pBezier.get()) {
        // A reach of 800 on a path 500 long becomes 500, which keeps the fraction in
        // minimumExtensionPoint from passing 1 at this point.
        minimumExtension = std::min(minimumExtension, bezier->totalLength);
    }
    rebuild();
}

void EditorTentacle::onEditorChanged()
{
    EditorSkinnedObject::onEditorChanged();
    rebuild();
}

// A path without segments gives the tentacle nothing to lie along, so it spawns nothing.
void EditorTentacle::render()
{
    if (!ContextEditor::active()) {
        return;
    }
    // Until it has a path to grow along, its icon and name show where it stands, in its own colour.
    if (!spawns() || EditorSkinnedObject::showsEditorIcon()) {
        renderEditorIcon();
    }
    // The editor shows the mesh as a translucent shadow of where the in-game tentacle grows.
    const UColor own = color;
    // The base render draws with this colour, so the shadow colour is lent to it and the object's
    // own is put back afterwards; left in place, it would replace the stored colour and tint the
    // icon on the next frame.
    color = kEditorMeshColour;
    EditorSkinnedObject::render();
    color = own;
    labelMinimumExtension();
    appearRail.drawForOwner(*this);
    disappearRail.drawForOwner(*this);
}

void EditorTentacle::labelMinimumExtension()
{
    const EditorBezierPath* bezier = pBezier.get();
    if (!bezier || !pRefQuad || ContextEditor::active()->editedObject() != this) {
        return;
    }
    EditorDrawing::label(minimumExtensionPoint(), kLabelColour, u"\x03 minimumExtension", kLabelAlignment);
}

V3 EditorTentacle::minimumExtensionPoint()
{
    const EditorBezierPath* bezier = pBezier.get();
    const float fraction = bezier && bezier->totalLength > 0 ? minimumExtension / bezier->totalLength : 0;
    // The path's length maps onto the mesh's length, centred on the tentacle; the mesh lies bent along the path.
    if (auto* skin = dynamic_cast<MeshSkin*>(pSkin); skin && skin->rectWidth > 0) {
        // An extension of 100 on a path 400 long gives a fraction of 0.25; on a mesh 400 wide that
        // is x = -200 + 100 = -100 before bending.
        const float w = skin->rectWidth;
        return xform.transformCoord(skin->deformPoint(V3(-w / 2 + w * fraction, 0, 0)) - skin->origin);
    }
    const float w = pRefQuad ? pRefQuad->width : 0;
    return xform.transformCoord(V3(-w / 2 + w * fraction, 0, 0));
}

bool EditorTentacle::onEditorKey()
{
    const VyrInput& input = *vyr->pInput;
    // The appear rail is tried first, so with both keys newly pressed only that one moves.
    // Requiring no modifier leaves combinations such as Ctrl+A unconsumed here.
    for (auto [key, rail] : {std::pair{EditorKeys::A, &appearRail}, std::pair{EditorKeys::B, &disappearRail}}) {
        if (input.isKeyPressedWithModifiers(key, EditorKeys::kNoModifier)) {
            rail->placeAtPointer(*this);
            return true;
        }
    }
    return false;
}

bool EditorTentacle::spawns() const
{
    const EditorBezierPath* bezier = pBezier.get();
    return bezier && bezier->segmentCount() > 0;
}

VyrBase* EditorTentacle::spawnInGameObject(int32_t& spawnSequence)
{
    VYR_CHECK(pBezier != NULL);
    // Copied out so that the callback captures a number and not a pointer to this object.
    const int32_t uid = editorObjectUID;
    return spawnRecorded<Tentacle>(new Tentacle, spawnSequence, [uid](Tentacle& tentacle) { tentacle.construct(uid); });
}

void EditorTentacle::copyPathTo(BezierPath& target) const
{
    if (EditorBezierPath* bezier = pBezier.get()) {
        int32_t sequence = 0;
        bezier->copyToBezierPath(sequence, target, true);
    }
}

void EditorTentacle::rebuild()
{
    auto* skin = dynamic_cast<MeshSkin*>(pSkin);
    if (!skin || !pRefQuad) {
        return;
    }
    EditorBezierPath* bezier = pBezier.get();
    // Without a path the mesh takes the picture's own width, so there is something to draw before
    // one is linked.
    const float length = bezier ? bezier->totalLength : pRefQuad->width;
    TentacleMesh::buildTentacleSkin(*skin, *pRefQuad, length, overallScaling, bTexFlipHorizontal, bTexFlipVertical,
                                    bTexRotate90);
    if (bezier && bezier->segmentCount() > 0) {
        BezierPath spine;
        int32_t sequence = 0;
        bezier->copyToBezierPath(sequence, spine, true);
        skin->bendAlongWholePath(spine);
    } else {
        skin->resetGrid(-1, -1);
    }
    // The upload waits until bending or resetting has settled the vertices; done earlier, the
    // buffer would hold the previous shape.
    skin->updateVertexBuffer();
    onXformChanged();
}

bool EditorTentacle::linkObject(EditorObject& candidate)
{
    auto* path = dynamic_cast<EditorBezierPath*>(&candidate);
    if (path) {
        // Any other kind of object returns false and leaves the present path linked.
        setPath(path);
    }
    return path != nullptr;
}
