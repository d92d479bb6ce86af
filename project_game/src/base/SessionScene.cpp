/*
 * Builds the scene's object groups around one owner and works out where ships and boxes may stand
 * clear of the HUD.
 */
#include "base/SessionScene.h"

#include <algorithm>

SessionScene::SessionScene(VyrBase* owner)
    : scene(owner), rearParallaxLayer(owner), rearLayer(owner), levelObjectGroup(owner), particleGroup(owner),
      collectibleGroup(owner), enemyBulletGroup(owner), formationGroup(owner), enemyGroup(owner),
      playerBulletGroup(owner), effectGroup(owner), spareGroup(owner), satelliteGroup(owner), shipGroup(owner),
      topEffectGroup(owner), frontLayer(owner), frontParallaxLayer(owner)
{
}

V3 SessionScene::keptInPlay(const V3& p) const
{
    // Each pair of edges is put in order first, since std::clamp is undefined when its low bound
    // exceeds its high one.
    V3 kept(std::clamp(p.x, std::min(playRect.left, playRect.right), std::max(playRect.left, playRect.right)),
            std::clamp(p.y, std::min(playRect.bottom, playRect.top), std::max(playRect.bottom, playRect.top)), p.z);
    for (const WorldRect& corner : hudCorners) {
        kept = corner.pushedOut(kept);
    }
    return kept;
}

V3 SessionScene::keptClearOfHud(const V3& corner, float width, float height) const
{
    V3 kept = corner;
    const auto pushOut = [&](const WorldRect& panel) {
        // Growing the panel by the box's size lets a point test stand for the box: a panel from x
        // 10 to 20 blocks a box 4 wide from 6 to 20.
        kept = WorldRect{panel.left - width, panel.top, panel.right, panel.bottom - height}.pushedOut(kept);
    };
    std::for_each(hudCorners.begin(), hudCorners.end(), pushOut);
    if (scoreboardCorner) {
        pushOut(*scoreboardCorner);
    }
    return kept;
}
