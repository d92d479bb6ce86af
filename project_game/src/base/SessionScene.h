#pragma once
#include <array>
#include <optional>

#include "core/InterpolatedValue.h"
#include "core/VyrBase.h"
#include "scene/Context.h"
#include "scene/ContextBlender.h"
#include "base/ObjectRef.h"
#include "base/WorldRect.h"

// The session's world scene as objects see it: the scene context and its object groups, the two lists of
// collision circles the server tests against, the rectangles recomputed every frame, the zoom and the starfield
// direction. The session sets them; objects add themselves to the groups and read the rest.
class SessionScene {
public:
    // An object group of the scene (a plain node), held as a watching reference.
    using Group = ObjectRef<VyrBase>;

    // The references report to `owner`, the session object that holds the scene.
    explicit SessionScene(VyrBase* owner);

    // Where a ship may fly that is nearest to `p`: inside the play rectangle and clear of the HUD's corner panels.
    V3 keptInPlay(const V3& p) const;
    // The lower-left corner of a box `width` by `height` moved across the nearest side out of every HUD panel drawn
    // over the world: the corners the ships keep clear of and the scoreboard.
    V3 keptClearOfHud(const V3& corner, float width, float height) const;

    ObjectRef<ContextBlender> scene;
    Group rearParallaxLayer;
    Group rearLayer;
    Group levelObjectGroup;
    Group particleGroup;
    Group collectibleGroup;
    Group enemyBulletGroup;
    // Drawn just before the enemies: the waves' paths and grids and the key glows; a wave's end empties it.
    Group formationGroup;
    Group enemyGroup;
    Group playerBulletGroup;
    Group effectGroup;
    Group spareGroup;
    Group satelliteGroup;
    Group shipGroup;
    Group topEffectGroup;
    Group frontLayer;
    Group frontParallaxLayer;
    // Entries (ObjectLinkNode) watching the circles of the enemy side and of the player side, in the order
    // they were added; local to each peer.
    VyrBase enemyCircles;
    VyrBase playerCircles;
    WorldRect visibleRect;
    WorldRect playRect;
    WorldRect outerPlayRect;
    WorldRect wideRect;
    // Where the HUD's opaque corner panels stand, grown by a ship's reach: no ship's centre goes inside.
    std::array<WorldRect, 4> hudCorners{};
    // Where a network game's scoreboard stands, reaching far past the screen's top and side: the ships fly under it,
    // but no speech bubble goes there. None where no scoreboard is shown.
    std::optional<WorldRect> scoreboardCorner;
    // The level being played, whose camera scrolls with the scenery; null without one.
    Context* currentLevel = nullptr;
    // How far the camera has come along the level's rail; level objects appear and go at rail distances. The
    // session takes it from its camera rail every frame.
    float railDistance = 0;
    float viewScale = 1.0f;
    // The direction the starfield travels in, radians; falling pick-ups and satellites read its current value,
    // drifting drops its target.
    InterpolatedValue starfieldDirection{InterpolationCurve::SineInOut, 1.0f, true};
    float zoomFactor = 1.0f;
};
