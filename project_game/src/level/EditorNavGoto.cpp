/*
 * Stores the flight settings its kinds share. The bare kind inherits the fatal
 * spawnInGameNavCommandPartial, so spawns() has to be asked before spawning it.
 */
#include "level/EditorNavGoto.h"

#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "level/PropertyEnum.h"

VYR_REGISTER(EditorNavGoto, EditorNavCommand);

void EditorNavGoto::addPropertiesTo(PropertyContainer& container)
{
    EditorNavCommand::addPropertiesTo(container);
    container.append(new PropertyFloat(u"speed", 0, &speed));
    container.append(new PropertyBool(u"bTimeBased", 0, &bTimeBased));
    container.append(new PropertyEnum(u"curveEasing", 0, &curveEasing, kInterpolationCount));
}
