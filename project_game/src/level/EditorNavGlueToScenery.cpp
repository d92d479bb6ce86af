/*
 * Stores the orientation of a scenery-riding command and passes it to the in-game NavGlueToScenery
 * when an enemy's commands are spawned.
 */
#include "level/EditorNavGlueToScenery.h"

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "objects/NavGlueToScenery.h"

VYR_REGISTER(EditorNavGlueToScenery, EditorNavCommand);

void EditorNavGlueToScenery::addPropertiesTo(PropertyContainer& container)
{
    EditorNavCommand::addPropertiesTo(container);
    container.append(new PropertyFloat(u"orientation", 0, &orientation));
}

NavCommand* EditorNavGlueToScenery::spawnInGameNavCommandPartial(int32_t& spawnSequence)
{
    // Only the orientation is set here; formation, duration and influence follow in spawnCommand.
    return spawnRecorded<NavGlueToScenery>(new NavGlueToScenery, spawnSequence,
                                           [&](NavGlueToScenery& command) { command.setParameters(orientation); });
}
