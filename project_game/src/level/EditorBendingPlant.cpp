/*
 * Builds a plant's mesh from its reference picture and reshapes it at every tick. buildMesh makes
 * a new skin, and bend() then lays the running impulses and the resting arc over it, always from a
 * neutral shape. addBendImpulse only queues an impulse; tick moves its phase on and drops it when
 * it is done. Dragging in the editor changes the resting angle, which the next bend() picks up.
 */
#include "level/EditorBendingPlant.h"

#include <algorithm>
#include <cmath>

#include "core/Event.h"
#include "core/MathConstants.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "core/PropertyPointer.h"
#include "core/Vyr.h"
#include "effects/MeshSkin.h"
#include "level/ContextEditor.h"
#include "level/EditorKeys.h"
#include "media/Quad.h"
#include "media/VyrInput.h"
#include "scene/Context.h"
#include "scene/FocusManager.h"

VYR_REGISTER(EditorBendingPlant, EditorSkinnedObject);

EditorBendingPlant::EditorBendingPlant() { pRefQuad = findQuad(u"quorvane:0"); }

void EditorBendingPlant::addPropertiesTo(PropertyContainer& container)
{
    EditorSkinnedObject::addPropertiesTo(container);
    container.append(new PropertyPointer(u"pRefQuad", PROPERTY_RESOURCE, &pRefQuad, &Quad::classRecord));
    container.append(new PropertyBool(u"bMirrorSkin", 0, &bMirrorSkin));
    container.append(new PropertyFloat(u"baseBendAngle", 0, &baseBendAngle));
}

// Null without a skin or when the skin is of another class, which bend() takes as nothing to do.
MeshSkin* EditorBendingPlant::mesh() const { return dynamic_cast<MeshSkin*>(pSkin); }

void EditorBendingPlant::buildMesh()
{
    if (!pRefQuad) {
        replaceSkin(nullptr);
        return;
    }
    auto* skin = new MeshSkin;
    skin->init(highDetail() ? 16 : 8, highDetail() ? 4 : 2);
    skin->setFromQuad(pRefQuad, false, bMirrorSkin, false);
    // The skin must be in place before bend(), which finds it through mesh(). High detail doubles
    // the grid both ways, from 8 by 2 to 16 by 4.
    replaceSkin(skin);
    bend();
}

void EditorBendingPlant::onEditorChanged()
{
    EditorSkinnedObject::onEditorChanged();
    buildMesh();
}

void EditorBendingPlant::local_constructWithPicture(Quad* picture)
{
    // The picture is stored after the object's own construct; the mesh takes it up when buildMesh
    // next runs.
    local_construct();
    pRefQuad = picture;
}

void EditorBendingPlant::addBendImpulse(float strength, double rate) { impulses.push_back({rate, strength, 0}); }

void EditorBendingPlant::tick(double time, double dt)
{
    EditorSkinnedObject::tick(time, dt);
    for (Impulse& impulse : impulses) {
        // The rate is in phases per unit of time: at a rate of 2 an impulse lasts half a unit. It
        // has to be above 0 for the impulse ever to end.
        impulse.phase += float(dt * impulse.rate);
    }
    std::erase_if(impulses, [](const Impulse& impulse) { return impulse.phase > 1; });
    bend();
}

void EditorBendingPlant::bend()
{
    MeshSkin* skin = mesh();
    if (!skin) {
        return;
    }
    // Back to the neutral shape first, since the bumps add up; otherwise each tick would build on
    // the last one's deformation.
    std::fill(skin->thicknessA.begin(), skin->thicknessA.end(), 1.0f);
    std::fill(skin->thicknessB.begin(), skin->thicknessB.end(), 1.0f);
    std::fill(skin->offsets.begin(), skin->offsets.end(), 0.0f);
    for (const Impulse& impulse : impulses) {
        // The centre runs from -0.25 at phase 0 to 1.25 at phase 1, so the bump enters and leaves
        // beyond the ends of the 0 to 1 range.
        const float centre = impulse.phase * 1.5f - 0.25f;
        skin->addCosineBumpA(centre, 0.5f, impulse.strength, 0, 0.25f, 1.0f, 1.0f);
        skin->addCosineBumpB(centre, 0.5f, 0.1f, 0, 0.25f, 1.0f, 1.0f);
    }
    // The arc comes after all bumps and the buffer update last, so the buffer gets the finished
    // shape.
    skin->bendToArc(baseBendAngle);
    skin->updateVertexBuffer();
    onXformChanged();
}

bool EditorBendingPlant::handleEvent(Event& event)
{
    const VyrInput* input = vyr->pInput;
    if (event.code != FocusManager::DRAG || !ContextEditor::active() || !input ||
        !input->isKeyDownWithModifiers(EditorKeys::B, EditorKeys::kNoModifier)) {
        return EditorSkinnedObject::handleEvent(event);
    }
    const auto* context = static_cast<const Context*>(findContext());
    const V3 now = context->mousePosition - position;
    const V3 before = context->previousMousePosition - position;
    // The pointer's turn is the difference of two angles and jumps by a full turn where atan2
    // changes sign. From 3.1 to -3.1 with a base of 0 it gives -6.2, which the correction below
    // makes about 0.08. One correction is enough while the base angle itself lies within half a
    // turn either way.
    float angle = baseBendAngle + std::atan2(now.y, now.x) - std::atan2(before.y, before.x);
    if (angle > kPi) {
        angle -= kTwoPi;
    } else if (angle < -kPi) {
        angle += kTwoPi;
    }
    baseBendAngle = angle;
    sendOwnEvent(EVENT_EDITED);
    return true;
}
