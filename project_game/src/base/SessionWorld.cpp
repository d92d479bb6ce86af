/*
 * Finds the session's world through the current role's root at each call, and passes on null when
 * there is none.
 */
#include "base/SessionWorld.h"

#include "base/SessionRoot.h"

SessionWorld* SessionWorld::current()
{
    const SessionRoot* root = SessionRoot::current();
    return root ? root->getSessionWorld() : nullptr;
}

VyrBase* SessionWorld::currentGroup(Group SessionScene::*group)
{
    SessionWorld* world = current();
    return world ? (world->*group).get() : nullptr;
}
