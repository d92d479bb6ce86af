/*
 * Stores the attack argument of an attack command and hands it to the in-game NavAttack.
 */
#include "level/EditorNavAttack.h"

#include "core/PropertyContainer.h"
#include "core/PropertyInt.h"
#include "objects/NavAttack.h"

VYR_REGISTER(EditorNavAttack, EditorNavCommand);

void EditorNavAttack::addPropertiesTo(PropertyContainer& container)
{
    EditorNavCommand::addPropertiesTo(container);
    container.append(new PropertyInt(u"attackType", 0, &attackType));
}

NavCommand* EditorNavAttack::spawnInGameNavCommandPartial(int32_t& spawnSequence)
{
    // The attack argument is read at spawn time; spawnCommand adds the common settings afterwards.
    return spawnRecorded<NavAttack>(new NavAttack, spawnSequence,
                                    [&](NavAttack& command) { command.setParameters(attackType); });
}
