/*
 * Exposes the off-centre and squeeze settings for editing and copies them into the in-game
 * command.
 */
#include "level/EditorNavGotoBezierSqueeze.h"

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "level/PropertyEnum.h"
#include "objects/NavGotoBezierSqueeze.h"

VYR_REGISTER(EditorNavGotoBezierSqueeze, EditorNavGotoBezier);

void EditorNavGotoBezierSqueeze::addPropertiesTo(PropertyContainer& container)
{
    // Base properties come first: the order of appending is the order of values in a level file,
    // so moving a line changes how stored levels read.
    EditorNavGotoBezier::addPropertiesTo(container);
    container.append(new PropertyFloat(u"offCenterStart", 0, &shape.offCenterStart));
    container.append(new PropertyFloat(u"offCenterStop", 0, &shape.offCenterStop));
    container.append(
        new PropertyEnum(u"offCenterInterpolation", 0, &shape.offCenterInterpolation, kInterpolationCount));
    container.append(new PropertyFloat(u"squeezeStart", 0, &shape.squeezeStart));
    container.append(new PropertyFloat(u"squeezeStop", 0, &shape.squeezeStop));
    container.append(new PropertyEnum(u"squeezeInterpolation", 0, &shape.squeezeInterpolation, kInterpolationCount));
}

NavGotoBezier* EditorNavGotoBezierSqueeze::createInGameNavCommand()
{
    auto* command = new NavGotoBezierSqueeze;
    // A field added to the settings travels with this copy, but needs its own property above to be
    // edited.
    command->shape = shape;
    return command;
}
