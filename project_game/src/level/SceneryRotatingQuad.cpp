/*
 * Replicates, builds and animates a picture disc. `netReplicate` fills the fields,
 * `netPostReplicate` then installs the ring skin and `refresh` gives it the picture; from then on
 * `tick` drives its phase and spin. Editor changes go through `refresh` again.
 */
#include "level/SceneryRotatingQuad.h"

#include "base/EffectSupport.h"
#include "core/Packet.h"
#include "core/PropertyBuilders.h"
#include "core/PropertyContainer.h"
#include "core/PropertyPointer.h"
#include "effects/ScenePose.h"
#include "level/ContextEditor.h"
#include "media/Quad.h"
#include "widgets/RingShape.h"

VYR_REGISTER(SceneryRotatingQuad, EditorSkinnedObject);

SceneryRotatingQuad::SceneryRotatingQuad() : pRefQuad(static_cast<Quad*>(findFrame(u"quorvane:0"))) {}

// The unchecked cast relies on `netPostReplicate` installing a `RingShape`; before that the result
// is null.
RingShape* SceneryRotatingQuad::disc() const { return static_cast<RingShape*>(pSkin); }

void SceneryRotatingQuad::addPropertiesTo(PropertyContainer& container)
{
    EditorSkinnedObject::addPropertiesTo(container);
    container.append(new PropertyPointer(u"pRefQuad", PROPERTY_RESOURCE, &pRefQuad, &Quad::classRecord));
    addPropertyFloat(container, u"rotationRate", &rotationRate);
    addPropertyDouble(container, u"timeFactor", &timeFactor);
}

void SceneryRotatingQuad::netReplicate(Packet& packet)
{
    EditorSkinnedObject::netReplicate(packet);
    VyrBase* picture = pRefQuad;
    packet.doResourcePointer2(picture, &Quad::classRecord);
    replicatePose(packet, *this);
    // The field is a double but travels as a float, hence the local copy.
    auto phaseRate = static_cast<float>(timeFactor);
    packet.doFloat16(phaseRate);
    packet.doFloat16(rotationRate);
    if (packet.bWriting || packet.failed()) {
        return;
    }
    // A null picture from the packet keeps the current one, such as the constructor's default.
    if (picture) {
        pRefQuad = static_cast<Quad*>(picture);
    }
    timeFactor = phaseRate;
}

void SceneryRotatingQuad::netPostReplicate()
{
    // The skin must be in place first, because `refresh` works on it directly.
    replaceSkin(new RingShape());
    refresh();
}

void SceneryRotatingQuad::refresh()
{
    onXformChanged();
    // Without a picture (cleared in the editor, or none in a damaged file) the disc keeps what it had, or stays
    // empty.
    if (pRefQuad != nullptr) {
        disc()->setFromQuad(*pRefQuad);
    }
    disc()->setRadius(0);
    onXformChanged();
}

EditorObject::SkinField SceneryRotatingQuad::getEditableSkin() { return skinField(pRefQuad); }

void SceneryRotatingQuad::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    if (!bVisible || pSkin == nullptr || ContextEditor::active() != nullptr) {
        return;
    }
    // The phase comes from absolute time, not from summed steps: at time 10 with a factor of 0.5
    // it is 5. The spin below does add up, by `dt` times the rate.
    disc()->setRadius(time * timeFactor);
    if (rotationRate != 0) {
        rotation.z += static_cast<float>(dt) * rotationRate;
        onXformChanged();
    }
}

void SceneryRotatingQuad::render()
{
    // Only drawing depends on the detail level; `tick` keeps the phase and rotation going
    // regardless.
    if (graphicsDetail() > 0) {
        EditorSkinnedObject::render();
    }
}
