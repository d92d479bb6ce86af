#pragma once
#include <cstdint>
#include <string>

#include "core/VyrBase.h"
#include "base/CampaignPosition.h"
#include "base/SessionScene.h"
#include "base/SessionStatistics.h"
#include "base/WorldRect.h"

class Camera;
class GameObject;

// What the objects of a game session reach of it: the scene, the statistics, the campaign position and the few
// services of the session they call. The session's controller implements it.
class SessionWorld : public SessionScene, public SessionStatistics, public CampaignPosition {
public:
    explicit SessionWorld(VyrBase* owner) : SessionScene(owner) {}
    virtual ~SessionWorld() = default;

    // The world of the current role's session, or null (no role, or a session without its controller yet).
    static SessionWorld* current();
    // One of the current session's groups; null without a session (a peer's call that arrives before the game).
    static VyrBase* currentGroup(Group SessionScene::*group);

    // The visible world rectangle the scene camera is heading for.
    virtual WorldRect getVisibleRect() const = 0;
    virtual bool isBossWave() const = 0;
    // Whether an eligible enemy is to carry a key now: each yes takes one of the keys on offer.
    virtual bool shouldGiveKey() = 0;
    // Sets an enemy aside, intangible, until the server's next tick moves it into the enemy group.
    virtual void addEnemyDeferred(GameObject* object) = 0;
    // The wave being flown (if any) can no longer be swept clean.
    virtual void spoilCleanSweep() = 0;
    // The session's state and the seconds spent in it.
    virtual int32_t sessionState() const = 0;
    virtual double secondsInState() const = 0;
    // The camera the world is seen through: the scene's, or the session's own while there is no scene.
    virtual const Camera* viewCamera() const = 0;
    // Shows a text on a HUD message line (1, 2, 3 or the hint line 9) for the seconds; a text id above 0 shows
    // that text of the current language instead of the literal. Clients only.
    virtual void setMessage(int32_t line, int32_t textId, double seconds, const std::u16string& text) = 0;
    // The starfield turns to travel in the direction (radians) at the rate.
    virtual void setStarfieldDirection(float angle, float rate) = 0;
    // This side's background shakes by the amplitude and settles over the seconds (a strike, a heavy impact).
    virtual void local_setBackgroundTransition(float amplitude, float seconds) = 0;
    // This client's display shows a bonus given to its player.
    virtual void showBonus(int32_t type, int32_t value, int32_t points) = 0;
};
