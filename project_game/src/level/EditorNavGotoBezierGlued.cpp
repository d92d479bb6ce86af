#include "level/EditorNavGotoBezierGlued.h"

#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "objects/NavGotoBezierGlued.h"

VYR_REGISTER(EditorNavGotoBezierGlued, EditorNavGotoBezier);

void EditorNavGotoBezierGlued::addPropertiesTo(PropertyContainer& container)
{
    EditorNavGotoBezier::addPropertiesTo(container);
    container.append(new PropertyBool(u"bGlueFirstPoint", 0, &bGlueFirstPoint));
    container.append(new PropertyBool(u"bGlueAllPoints", 0, &bGlueAllPoints));
    container.append(new PropertyBool(u"bGlueLastPoint", 0, &bGlueLastPoint));
}

NavGotoBezier* EditorNavGotoBezierGlued::createInGameNavCommand()
{
    auto* command = new NavGotoBezierGlued;
    command->bGlueFirstPoint = bGlueFirstPoint;
    command->bGlueLastPoint = bGlueLastPoint;
    command->bGlueAllPoints = bGlueAllPoints;
    return command;
}
