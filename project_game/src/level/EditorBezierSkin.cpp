/*
 * Keeps a path's strip skin in step with the path's shape and its own stored settings. The strip
 * is created anew after replication, then configured in the late pass and again after each editor
 * change. Settings flow one way, from this object's fields into the strip, so a value changed only
 * on the strip is overwritten by the next configureStrip.
 */
#include "level/EditorBezierSkin.h"

#include <memory>

#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/PropertyPointer.h"
#include "level/EditorBezierSkinCalls.h"
#include "level/EditorSkinnedObject.h"
#include "level/PathStripSkin.h"
#include "media/Quad.h"
#include "net/PropertyRPCBase.h"

VYR_REGISTER(EditorBezierSkin, EditorBezierPath);

EditorBezierSkin::EditorBezierSkin() { bOwnsSkin = true; }

void EditorBezierSkin::addPropertiesTo(PropertyContainer& container)
{
    EditorBezierPath::addPropertiesTo(container);
    container.append(new PropertyPointer(u"pRefQuad", PROPERTY_RESOURCE, &pRefQuad, &Quad::classRecord));
    // At least one column, so the strip is never asked to divide the path into zero parts through
    // this property.
    container.append(new PropertyInt(u"deformSegments", 0, &deformSegments, 1, kMaxColumns));
    container.append(new PropertyBool(u"bSkinMap1to1", 0, &bSkinMap1to1));
    container.append(new PropertyFloat(u"skinThicknessScale", 0, &skinThicknessScale));
    container.append(new PropertyFloat(u"skinBulge", 0, &skinBulge));
    container.append(new PropertyFloat(u"skinOffcenter", 0, &skinOffcenter));
    // The construct action runs again with the picture the strip shows: a path read from a file keeps its own, a
    // new one has none until one is typed or picked into the action's argument.
    container.append(new PropertyRPCBase(u"construct", PROPERTY_CONSTRUCTOR,
                                         std::make_unique<RPCEditorBezierSkinConstruct>(this, pRefQuad)));
}

void EditorBezierSkin::local_constructWithPicture(Quad* picture)
{
    local_construct();
    pRefQuad = picture;
    if (!picture) {
        return;
    }
    // A picture 200 wide puts the vertices at x = -100 and 100; the second call also creates the
    // segment joining them.
    addVertex(V3(-0.5f * picture->width, 0, 0));
    addVertex(V3(0.5f * picture->width, 0, 0));
}

// Null when there is no skin or when it is of another type.
PathStripSkin* EditorBezierSkin::strip() const { return dynamic_cast<PathStripSkin*>(pSkin); }

void EditorBezierSkin::netPostReplicate()
{
    EditorBezierPath::netPostReplicate();
    // The previous strip is destroyed and the pointer cleared before setSkin, so a repeated
    // replication does not leave two strips and setSkin does not meet a dead one.
    if (pSkin) {
        pSkin->destroy();
    }
    pSkin = nullptr;
    setSkin(new PathStripSkin(this));
}

void EditorBezierSkin::netPostReplicateLate()
{
    // The path's own late pass comes first, so the strip is configured from a path that has
    // finished it.
    EditorBezierPath::netPostReplicateLate();
    configureStrip();
}

void EditorBezierSkin::onEditorChanged()
{
    EditorBezierPath::onEditorChanged();
    configureStrip();
}

void EditorBezierSkin::configureStrip()
{
    PathStripSkin* skin = strip();
    // Nothing to configure until netPostReplicate has made the strip.
    if (!skin) {
        return;
    }
    skin->deformSegments = deformSegments;
    skin->bSkinMap1to1 = bSkinMap1to1;
    skin->skinThicknessScale = skinThicknessScale;
    skin->skinBulge = skinBulge;
    skin->skinOffcenter = skinOffcenter;
    // The strip needs both a picture and at least one segment to lie along; a path with a single
    // vertex has none, so its picture is cleared. The settings are applied in both cases.
    if (pRefQuad && segmentCount() > 0) {
        skin->setFromQuad(pRefQuad);
    } else {
        skin->pRefQuad = nullptr;
    }
    skin->applySettings();
    onXformChanged();
}
