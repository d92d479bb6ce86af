/*
 * Keeps a distance along the level's camera rail for an owning editor object and shows it as a
 * line from the owner to that point. Drawing turns the distance into a position; placing by the
 * pointer goes the other way.
 */
#include "level/EditorRail.h"

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "level/ContextEditor.h"
#include "level/EditorDrawing.h"
#include "level/EditorLevel.h"
#include "level/EditorObject.h"
#include "media/ImmediateDraw.h"
#include "scene/Context.h"

VYR_REGISTER(EditorRail, VyrBase);

namespace {

constexpr UColor kRailColour = 0xFFFF0000;

}  // namespace

void EditorRail::addPropertiesTo(PropertyContainer& container)
{
    VyrBase::addPropertiesTo(container);
    container.append(new PropertyFloat(u"activationLength", 0, &activationLength));
}

void EditorRail::drawForOwner(const EditorObject& owner) const
{
    const ContextEditor* editor = ContextEditor::active();
    // A length of 0 counts as unset and draws nothing.
    if (!editor || activationLength == 0) {
        return;
    }
    const V3 at = ContextEditor::level()->getCameraRailPosition(activationLength);
    drawLine(owner.position.x, owner.position.y, at.x, at.y, kRailColour, kRailColour);
    // The view area appears only while the rail itself is being edited, not its owner.
    if (editor->editedObject() == this) {
        EditorDrawing::viewArea(at, EditorDrawing::kReachColour);
    }
}

void EditorRail::placeAtPointer(EditorObject& owner)
{
    if (const EditorLevel* level = ContextEditor::level()) {
        activationLength = level->getCameraRailDistance(static_cast<Context*>(owner.findContext())->mousePosition);
    }
}
