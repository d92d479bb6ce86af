/*
 * Makes the path flight camera relative, with the path's position as its reference.
 */
#include "level/EditorNavGotoBezierAnchored.h"

#include "level/EditorBezierPath.h"
#include "objects/NavGotoBezierCameraRelative.h"

VYR_REGISTER(EditorNavGotoBezierAnchored, EditorNavGotoBezier);

NavGotoBezier* EditorNavGotoBezierAnchored::createInGameNavCommand()
{
    auto* command = new NavGotoBezierCameraRelative;
    // Needs a path; the base checks for one before calling.
    command->reference = path()->position;
    return command;
}
