#include "level/EditorNavStaticJIT.h"

#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "objects/NavStaticJIT.h"

VYR_REGISTER(EditorNavStaticJIT, EditorNavCommand);

void EditorNavStaticJIT::addPropertiesTo(PropertyContainer& container)
{
    EditorNavCommand::addPropertiesTo(container);
    container.append(new PropertyFloat(u"orientation", 0, &orientation));
}

NavCommand* EditorNavStaticJIT::spawnInGameNavCommandPartial(int32_t& spawnSequence)
{
    const V3 at = playPosition();
    return spawnRecorded<NavStaticJIT>(new NavStaticJIT, spawnSequence,
                                       [&](NavStaticJIT& command) { command.setParameters(at, orientation); });
}
