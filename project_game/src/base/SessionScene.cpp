#include "base/SessionScene.h"

SessionScene::SessionScene(VyrBase* owner)
    : scene(owner), rearParallaxLayer(owner), rearLayer(owner), levelObjectGroup(owner), particleGroup(owner),
      collectibleGroup(owner), enemyBulletGroup(owner), formationGroup(owner), enemyGroup(owner),
      playerBulletGroup(owner), effectGroup(owner), spareGroup(owner), satelliteGroup(owner), shipGroup(owner),
      topEffectGroup(owner), frontLayer(owner), frontParallaxLayer(owner)
{
}
