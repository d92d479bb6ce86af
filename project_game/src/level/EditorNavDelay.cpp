#include "level/EditorNavDelay.h"

#include "core/PropertyContainer.h"
#include "core/PropertyDouble.h"
#include "objects/NavDelay.h"

VYR_REGISTER(EditorNavDelay, EditorNavCommand);

void EditorNavDelay::addPropertiesTo(PropertyContainer& container)
{
    EditorNavCommand::addPropertiesTo(container);
    container.append(new PropertyDouble(u"delay", 0, &delay));
}

NavCommand* EditorNavDelay::spawnInGameNavCommandPartial(int32_t& spawnSequence)
{
    return spawnRecorded<NavDelay>(new NavDelay, spawnSequence,
                                   [&](NavDelay& command) { command.setParameters(delay); });
}
