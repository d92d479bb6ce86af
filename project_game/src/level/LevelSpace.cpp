/*
 * Converts points between level and play field by having one side map a point seen through the
 * other; the two directions differ only in which side does the mapping.
 */
#include "level/LevelSpace.h"

#include "base/SessionWorld.h"

V3 LevelSpace::toPlay(const V3& levelPoint)
{
    const SessionWorld* world = SessionWorld::current();
    if (!world || !world->currentLevel || !world->scene) {
        return levelPoint;
    }
    return world->scene->mapPoint(world->currentLevel, levelPoint);
}

V3 LevelSpace::toLevel(const V3& playPoint)
{
    const SessionWorld* world = SessionWorld::current();
    if (!world || !world->currentLevel || !world->scene) {
        return playPoint;
    }
    return world->currentLevel->mapPoint(world->scene, playPoint);
}
