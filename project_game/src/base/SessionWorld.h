#pragma once
#include <cstdint>
#include <string>

#include "core/V3.h"
#include "core/VyrBase.h"
#include "base/CampaignPosition.h"
#include "base/SessionScene.h"
#include "base/SessionStatistics.h"
#include "base/WorldRect.h"

class Camera;
class GameObject;
class PlayerInfo;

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
    // The top of the band the HUD covers at the bottom of the view: the floor of what bounces in play.
    virtual float getHudBandTop() const = 0;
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
    // The same, shown only by the client of that connection (a replicated call).
    virtual void setMessageForPlayer(uint32_t connectionId, int32_t line, int32_t textId, double seconds,
                                     const std::u16string& text) = 0;
    // The starfield turns to travel in the direction (radians) at the rate.
    virtual void setStarfieldDirection(float angle, float rate) = 0;
    // This client's display shows a bonus given to its player.
    virtual void showBonus(int32_t type, int32_t value, int32_t points) = 0;
    // Damages every enemy once (or each circle that asks for it); acts on the server.
    virtual void damageAllEnemies(GameObject* attacker, int32_t damage, int32_t kindMask, const V3& at) = 0;
    // The background and the scene shake with the amplitude for the seconds, on every client (a replicated call).
    virtual void setBackgroundTransition(float amplitude, float seconds) = 0;
    // Shakes the camera and the background by the amplitude for the seconds, on this peer only.
    virtual void local_setBackgroundTransition(float amplitude, float seconds) = 0;
    // The extra layer the background shows (kWaterLayer under water).
    virtual int32_t backgroundLayer() const = 0;
    // How far the background has blended into hyperspace (0 in normal flight, up to 1).
    virtual float hyperspaceShare() const = 0;
    static constexpr int32_t kWaterLayer = 2;
    // Fades the music out over the seconds (replicated).
    virtual void fadeOutMusic(float seconds) = 0;
    // Plays the music (an enum of PlanetData) from now on (replicated).
    virtual void setMusic(int32_t music) = 0;
    // A power-up (for the player, or anyone) or a gift of the weapon type drops in; inside bodies that run on
    // every peer only.
    virtual void dropPowerup(PlayerInfo* target) = 0;
    virtual void dropGift(int32_t weaponType) = 0;
    // A weapon's power level was set on the server: a solo game keeps a level above the session's minimum as the
    // profile's saved weapon level.
    virtual void weaponLevelSet(int32_t level) = 0;
    // A hint on the hint line, in solo games with hints on.
    virtual void showHint(int32_t textId, const std::u16string& text, double seconds) = 0;
    // Shows the points a player was given rising from the point, where the game's points indicator is on.
    virtual void showPointsGained(const V3& at, int32_t points) = 0;
    // In solo games the player's ship says the text (a text id above 0 says that text of the current language
    // instead); 0 seconds or fewer lets the bubble's own length rule decide how long it shows.
    virtual void showSpeechBubble(int32_t textId, const std::u16string& text, double seconds) = 0;
};
