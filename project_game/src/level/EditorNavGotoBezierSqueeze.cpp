#include "level/EditorNavGotoBezierSqueeze.h"

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "level/PropertyEnum.h"
#include "objects/NavGotoBezierSqueeze.h"

VYR_REGISTER(EditorNavGotoBezierSqueeze, EditorNavGotoBezier);

void EditorNavGotoBezierSqueeze::addPropertiesTo(PropertyContainer& container)
{
    EditorNavGotoBezier::addPropertiesTo(container);
    container.append(new PropertyFloat(u"offCenterStart", 0, &offCenterStart));
    container.append(new PropertyFloat(u"offCenterStop", 0, &offCenterStop));
    container.append(new PropertyEnum(u"offCenterInterpolation", 0, &offCenterInterpolation, kInterpolationCount));
    container.append(new PropertyFloat(u"squeezeStart", 0, &squeezeStart));
    container.append(new PropertyFloat(u"squeezeStop", 0, &squeezeStop));
    container.append(new PropertyEnum(u"squeezeInterpolation", 0, &squeezeInterpolation, kInterpolationCount));
}

NavGotoBezier* EditorNavGotoBezierSqueeze::createInGameNavCommand()
{
    auto* command = new NavGotoBezierSqueeze;
    command->offCenterStart = offCenterStart;
    command->offCenterStop = offCenterStop;
    command->offCenterInterpolation = static_cast<InterpolationCurve>(offCenterInterpolation);
    command->squeezeStart = squeezeStart;
    command->squeezeStop = squeezeStop;
    command->squeezeInterpolation = static_cast<InterpolationCurve>(squeezeInterpolation);
    return command;
}
