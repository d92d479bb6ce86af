#include "level/EditorNavStaticJIT.h"

#include "objects/NavStaticJIT.h"

VYR_REGISTER(EditorNavStaticJIT, EditorNavStatic);

NavCommand* EditorNavStaticJIT::spawnInGameNavCommandPartial(int32_t& spawnSequence)
{
    const V3 at = playPosition();
    return spawnRecorded<NavStaticJIT>(new NavStaticJIT, spawnSequence,
                                       [&](NavStaticJIT& command) { command.setParameters(at, orientation); });
}
