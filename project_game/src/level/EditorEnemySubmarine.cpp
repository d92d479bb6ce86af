/*
 * Gives the level's submarine its preview and its stored mirroring flag, and spawns the in-game
 * Submarine.
 */
#include "level/EditorEnemySubmarine.h"

#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "enemies/Submarine.h"

VYR_REGISTER(EditorEnemySubmarine, EditorEnemy);

EditorEnemySubmarine::EditorEnemySubmarine() { setPreview(u"submarine:0"); }

void EditorEnemySubmarine::addPropertiesTo(PropertyContainer& container)
{
    EditorEnemy::addPropertiesTo(container);
    // The key is stored under this spelling.
    container.append(new PropertyBool(u"bFlipHorizonal", 0, &bFlipHorizonal));
}

Enemy* EditorEnemySubmarine::spawnInGameEnemyPartial(int32_t& spawnSequence)
{
    // The submarine is constructed with this object's uid, which the lambda copies, not with a
    // pointer to it.
    const int32_t uid = editorObjectUID;
    return spawnEnemy<Submarine>(spawnSequence, [uid](Submarine& submarine) { submarine.construct(uid); });
}
