/*
 * Builds an in-game flight along a level path and draws the link between command and path in the
 * editor. spawnInGameNavCommandPartial does the set-up for derived kinds too, which replace only
 * createInGameNavCommand. The path's points are copied in at spawning, so the route is the path as
 * it stands then.
 */
#include "level/EditorNavGotoBezier.h"

#include "core/ErrorManager.h"
#include "core/InterpolationCurve.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "level/ContextEditor.h"
#include "level/EditorBezierPath.h"
#include "level/EditorDrawing.h"
#include "objects/NavGotoBezier.h"

VYR_REGISTER(EditorNavGotoBezier, EditorNavGoto);

EditorNavGotoBezier::EditorNavGotoBezier() : pBezier(this) { setEditorIcon(7); }

void EditorNavGotoBezier::addPropertiesTo(PropertyContainer& container)
{
    EditorNavGoto::addPropertiesTo(container);
    container.append(pBezier.property(u"pBezier"));
    container.append(new PropertyBool(u"bUseLocalCoordinates", 0, &bUseLocalCoordinates));
    container.append(new PropertyFloat(u"startCurveA", 0, &startCurveA));
    container.append(new PropertyFloat(u"stopCurveA", 0, &stopCurveA));
}

void EditorNavGotoBezier::render()
{
    EditorNavGoto::render();
    if (ContextEditor::active()) {
        EditorDrawing::arrowTo(position, pBezier.get(), 0xFF80FF00);
    }
}

EditorBezierPath* EditorNavGotoBezier::path() const { return pBezier.get(); }
void EditorNavGotoBezier::setPath(EditorBezierPath* path) { pBezier.set(path); }

std::u16string EditorNavGotoBezier::checkPlayable() const
{
    // The path is judged before the formation, so a command with both problems reports the path.
    const EditorBezierPath* path = pBezier.get();
    if (!path) {
        return u"a path command without its path";
    }
    return path->routePoints() < 2 ? u"a path command whose path has fewer than two points"
                                   : EditorNavCommand::checkLoaded();
}

NavGotoBezier* EditorNavGotoBezier::createInGameNavCommand() { return new NavGotoBezier; }

// The kind's object is registered before it is set up and recorded once its path is filled in. The
// common settings come after the return, in spawnCommand.
NavCommand* EditorNavGotoBezier::spawnInGameNavCommandPartial(int32_t& spawnSequence)
{
    VYR_CHECK(pBezier != NULL);
    EditorBezierPath* bezier = pBezier.get();
    NavGotoBezier* command = createInGameNavCommand();
    registerNewObject(command);
    command->setSpeed(speed, bTimeBased);
    command->local_netPostReplicate();
    command->local_netPostReplicateLate();
    command->setPathStyle(bezier->style);
    // The defaults 0 and 1 fly the whole path; 1 and 0 fly it backwards, and 0.25 to 0.75 only its
    // middle half.
    command->setCurveRange(startCurveA, stopCurveA);
    command->setCurveEasing(static_cast<InterpolationCurve>(curveEasing));
    bezier->copyToBezierPath(spawnSequence, command->path, bUseLocalCoordinates);
    runtime_addSpawnedObject(spawnSequence, command);
    return command;
}

bool EditorNavGotoBezier::linkObject(EditorObject& candidate)
{
    // Anything but a path returns false and keeps the path already linked.
    auto* path = dynamic_cast<EditorBezierPath*>(&candidate);
    if (path) {
        setPath(path);
    }
    return path != nullptr;
}
