#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/PlayerShip.h"
#include "core/ErrorManager.h"
#include "core/InterpolatedValue.h"
#include "core/InterpolatedVector.h"
#include "effects/SpaceshipVisual.h"
#include "effects/SpeechBubble.h"

class Addon;
class ObjectPacket;
class Packet;
class PlayerDock;
class Weapon;

// The player's ship. It does not steer itself: every frame it takes its target from its owner's controls,
// kept inside the play rectangle, and sits there, pushed back along its heading by the recoil that shots and
// the entry fly-in give it. It carries the installed weapon, the super weapon, the add-ons (the invulnerability
// ring among them) and six satellite docks, keeps the weapon heat reserve with the overheated flag, banks and
// burns its exhaust for show, and lives through five states: waiting, flying in, alive, dying, out of lives. The
// server decides (crashes, heat, lives); every peer runs the decisions through replicated calls, so all agree.
class PlayerObject : public PlayerShip {
    VYR_CLASS(PlayerObject)
public:
    enum State : int32_t { STATE_WAITING = 1, STATE_FLYIN = 2, STATE_ALIVE = 3, STATE_DYING = 4, STATE_OUT = 5 };
    // The heat reserve is kept in millionths of the full reserve.
    static constexpr int32_t kFullReserve = 1000000;
    static constexpr int32_t kCoolingRate = 350000;
    static constexpr float kCollectorRadius = 18.0f;
    // What a crash deals to the ship and to what it crashed into.
    static constexpr int32_t kCrashDamage = 5000;
    static constexpr float kFlyInInvulnerability = 3.0f;
    static constexpr int32_t kDocks = 6;
    // The highest weapon level a saved game may hold (play raises it by one a pick-up, without a cap).
    static constexpr int32_t kMostSavedLevel = 9999;

    PlayerObject();

    // The power level a weapon keeps after a death: four levels lost up to level 10, five above, but never
    // more than half; in a boss wave at least 2.
    static int32_t levelAfterDeath(int32_t level, bool bossWave);
    // The record's ship as this class (none without a record or a ship).
    static PlayerObject* shipOf(const PlayerInfo* player);

    void tick(double time, double dt) override;
    // In the fly-in and alive states only: the docks, the add-ons drawn below the ship, the weapon, the
    // ship, then the other add-ons.
    void render() override;
    // After the object's fields: the state, the links to its parts, the target, the heat and the visual.
    void netReplicate(Packet& packet) override;
    // Lists the circles with the controller, and the received target becomes the smooth target's too.
    void netPostReplicate() override;
    // The ship has no health: alive and vulnerable it dies and takes the damage; otherwise nothing happens.
    int32_t takeDamage(GameObject* attacker, int32_t damage, int32_t damageKinds, bool cap, const V3& hitPosition,
                       CollisionCircle* hitCircle) override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;
    // The ship and what it crashed into (terrain when there is none) both take a crash's damage.
    void local_onCrash(CollisionCircle* own, CollisionCircle* other) override;
    // Replicated through the ship's own crash call.
    void onCrash(CollisionCircle* own, CollisionCircle* other) override;

    // The ship's part of a saved game: the ship as a reference, its weapon's type and level, then each dock's
    // satellite. Writing keeps the level within 0..kMostSavedLevel; reading refuses an unknown weapon type and
    // a level outside 0..kMostSavedLevel, and changes nothing: it returns the change that installs the weapon (a
    // wave save's level capped at the profile's saved level) and docks the satellites, or none (empty) when the
    // read failed. Writing returns none.
    std::function<void()> serializeSavedGame(int32_t kind, ObjectPacket& packet) override;

    virtual void local_construct(PlayerInfo* owner);
    void local_setPosition(const V3& at, bool still);
    void local_placeAt(const V3& at);
    void local_kick(float offset, float rate);
    void local_setHeatReserve(float value);
    void local_setOverheated(bool flag);
    void local_installWeapon(int32_t type, int32_t level);
    void local_giveInvulnerability(float seconds);

    // Replicated: the ship of the player, with its circle, add-on group and docks; it waits.
    void construct(PlayerInfo* owner) override;
    // Clients only (sent by the server's tick): the server's target and whether the player holds still.
    using GameObject::setPosition;
    void setPosition(const V3& at, bool still);
    // Replicated: the target, also as the smooth target's start and end.
    void placeAt(const V3& at);
    // Replicated: a recoil of `offset` along the heading that returns to 0 at `rate` (share per second); a
    // kick smaller than the recoil in progress is ignored.
    void kick(float offset, float rate);
    // Replicated: the reserve (0..1, clamped).
    void setHeatReserve(float value) override;
    void setOverheated(bool flag);
    // Replicated: a new weapon of the type at the level replaces the installed one, with a full reserve.
    void installWeapon(int32_t type, int32_t level) override;
    // Replicated: an invulnerability ring for the seconds given.
    void giveInvulnerability(float seconds);

    float getHeatReserve() const override { return static_cast<float>(heatReserve) / kFullReserve; }
    bool isOverheated() const override { return overheated != 0; }
    bool isAlive() const override { return state == STATE_ALIVE; }
    // While any add-on that gives invulnerability rides on the ship.
    bool isInvulnerable() const;
    // The first circle that collects pick-ups, or null.
    CollisionCircle* getPrimaryCircle() const override;
    Weapon* getWeapon() const override;
    V3 getTarget() const override { return target; }
    void showSpeech(int32_t textId, const std::u16string& text, double seconds) override;
    virtual void local_showSpeech(int32_t textId, const std::u16string& text, float seconds);
    void showPaintColours(const std::array<uint32_t, SpaceshipVisual::kColours>& colours) override;
    void showPaintjob(int32_t fuselage, int32_t pods, int32_t wing) override;
    VyrBase* getAddons() const { return addons.get(); }
    VyrBase* getDocks() const { return docks.get(); }

    ObjectLink weapon{this};
    ObjectLink superWeapon{this};
    V3 target;
    int32_t heatReserve = kFullReserve;
    int32_t coolingRate = kCoolingRate;
    int32_t overheated = 0;
    SpaceshipVisual visual;
    ObjectLink addons{this};
    ObjectLink docks{this};
    Renderable networkPredictor;
    float bank = 0;
    InterpolatedVector remoteTarget{InterpolationCurve::Linear, 1.0f};
    InterpolatedValue recoil{InterpolationCurve::QuadOut, 1.0f, false};
    // What the ship says, kept and reused; made on a client the first time the ship speaks.
    std::unique_ptr<SpeechBubble> speechBubble;

private:
    // The tick's server block; its checks fail under the calling tick's label and file.
    void serverTick(const CodeSite& tick);
    void clientTick(double time, double dt);
    // Heading from the starfield; position = target + recoil along the heading.
    void placeShip();
    V3 clampedToPlayRect(const V3& p) const;
    // Whether this client shows the ship's owner as its own player.
    bool isLocalPlayersShip() const;
    void updateBank(double dt);
    void updateExhaust();
    // The bubble stands beside the ship at one size on screen.
    void placeSpeechBubble(double time, double dt);
    void cool(double dt);
    static void tickPart(VyrBase* part, double time, double dt);
    // Exhaustion sets the overheated flag; a full reserve clears it.
    void watchHeat();
    void enterFlyIn();
    void enterDying();
    void enterOut();
    // Server: the ship crashes where its position lies in the level's solid terrain.
    void checkTerrainCollisions();
    // Where the fly-in starts behind the screen's edge, and how far (`distance`) it flies.
    V3 entryPoint(float& distance) const;
    // Client side of a death: wreckage, sparks and the sound.
    void showDeath() const;
    // Clients: the overheat warning over the ship and its sound.
    void showOverheat() const;
    void setCirclesEnabled(bool flag);
    void renderAddons(bool drawnAfterShip);
    void deleteAddons();
    // The docks that can take the nearest loose satellite light up; the server docks it when it arrives.
    void updateDocks();
};
