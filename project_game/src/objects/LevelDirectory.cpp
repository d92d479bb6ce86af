/*
 * Looks up the current session's level as a LevelDirectory; null without a session or when the
 * level is of another type.
 */
#include "objects/LevelDirectory.h"

#include "base/SessionWorld.h"

const LevelDirectory* LevelDirectory::current()
{
    const SessionWorld* world = SessionWorld::current();
    return world ? dynamic_cast<const LevelDirectory*>(world->currentLevel) : nullptr;
}
