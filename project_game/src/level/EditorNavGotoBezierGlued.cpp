/*
 * Exposes the three glue switches for editing and hands them as one settings struct to the in-game
 * command.
 */
#include "level/EditorNavGotoBezierGlued.h"

#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "objects/NavGotoBezierGlued.h"

VYR_REGISTER(EditorNavGotoBezierGlued, EditorNavGotoBezier);

void EditorNavGotoBezierGlued::addPropertiesTo(PropertyContainer& container)
{
    EditorNavGotoBezier::addPropertiesTo(container);
    container.append(new PropertyBool(u"bGlueFirstPoint", 0, &glue.bGlueFirstPoint));
    container.append(new PropertyBool(u"bGlueAllPoints", 0, &glue.bGlueAllPoints));
    container.append(new PropertyBool(u"bGlueLastPoint", 0, &glue.bGlueLastPoint));
}

NavGotoBezier* EditorNavGotoBezierGlued::createInGameNavCommand()
{
    auto* command = new NavGotoBezierGlued;
    // The whole struct is copied, so later edits here don't reach a command already made.
    command->glue = glue;
    return command;
}
