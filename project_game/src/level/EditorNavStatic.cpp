#include "level/EditorNavStatic.h"

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "objects/NavStatic.h"

VYR_REGISTER(EditorNavStatic, EditorNavCommand);

void EditorNavStatic::addPropertiesTo(PropertyContainer& container)
{
    EditorNavCommand::addPropertiesTo(container);
    container.append(new PropertyFloat(u"orientation", 0, &orientation));
}

NavCommand* EditorNavStatic::spawnInGameNavCommandPartial(int32_t& spawnSequence)
{
    const V3 at = playPosition();
    return spawnRecorded<NavStatic>(new NavStatic, spawnSequence,
                                    [&](NavStatic& command) { command.setParameters(at, orientation); });
}
