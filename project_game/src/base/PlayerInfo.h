#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/ObjectLink.h"
#include "core/V3.h"
#include "core/VyrBase.h"
#include "base/PlayerControls.h"

class SessionScene;
struct PlayerPaint;
class ObjectPacket;
class PlayerShip;

// The record of one player in a session, replicated to every peer: who the player is (connection, id, name,
// colour), what the player has (score, lives, food, missiles, the extra-life schedule), the player's ship and the
// player's input as the server last received it. Points, bonuses, food, missiles and lives change only through
// the record's replicated calls, so they agree everywhere. The client of the record's own player reads the
// controls (PlayerControls) and sends them to the server once per network frame.
class PlayerInfo : public VyrBase {
    VYR_CLASS(PlayerInfo)
public:
    static constexpr int32_t kMaxNameLength = 256;
    static constexpr int32_t kMaxChatLength = 40;
    // The connection id of a record that stands in for a player (a saved game's, before anyone joins).
    static constexpr uint32_t kPlaceholderConnection = 0xfefdfcfb;
    // The bonuses a player can be given.
    enum Bonus : int32_t {
        BONUS_PECKING_ORDER = 0, BONUS_EXTRA_LIFE, BONUS_EXTRA_MISSILE, BONUS_MAX_POWER, BONUS_WEAPON_SWITCH,
        BONUS_FIREPOWER, BONUS_MULTI_KILL, BONUS_CHARITY, BONUS_SUPER_SIZE, BONUS_CLEAN_SWEEP, BONUS_EARLY_BIRD,
        BONUS_MEDALS, BONUS_KEY, BONUS_SATELLITE, BONUS_COUNT
    };
    // The player's controls: primary fire, satellite fire, missile.
    enum Button : int32_t { BUTTON_FIRE = 0, BUTTON_SATELLITE, BUTTON_MISSILE, BUTTON_COUNT };
    // The food that buys one more missile (twice as much with the halved-missiles handicap).
    static constexpr int32_t kFoodPerMissile = 50;
    static constexpr int32_t kStartingLives = 5;
    // The largest factor of the debug damage factor: the strongest bullet's damage times it stays well inside
    // the health counts.
    static constexpr int32_t kMostDamageFactor = 1000;
    // Kills closer together than this (seconds) make one chain; a chain longer than 3 is a multi-kill.
    static constexpr double kKillWindow = 1.0;
    static constexpr int32_t kMultiKillMinimum = 4;
    // The first kill of a wave earlier than this (seconds into the wave) is an early bird.
    static constexpr double kEarlyBirdTime = 5.0;

    struct ButtonState {
        uint8_t held = 0;
        uint8_t pressed = 0;
        uint8_t released = 0;
    };

    PlayerInfo();
    ~PlayerInfo() override;

    // Server: the multi-kill window, the shared pointer and ping, and the end of the last input's events.
    // Client of the record's own player: reads and sends the controls. Children are not ticked.
    void tick(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    // Reads or writes the player's part of a saved game: the record bound as an outside object, then (kind 0)
    // score, lives, food and the extra-life schedule, then (both kinds) the missiles, then the ship's part.
    // Reading changes nothing: it returns the change that takes the values read into the record and its ship,
    // or none (empty) when the read failed. Writing returns none.
    virtual std::function<void()> serializeSavedGame(int32_t kind, ObjectPacket& packet);

    // Replicated calls (run on every peer unless said otherwise).
    void construct(uint32_t newConnectionId, int32_t newPlayerId, const std::u16string& newName);
    void setConnection(uint32_t newConnectionId, const std::u16string& newName);
    // Points before the handicap bonus.
    void addPoints(int32_t amount);
    // The absolute new count of lives.
    void setLives(int32_t count);
    void setExtraLifeSchedule(int32_t nextScore, int32_t step);
    // The bonus of the type (0..13; fatal otherwise) with its value; a bonus worth points adds them.
    void giveBonus(int32_t type, int32_t value);
    // The player's food becomes the new count; reaching the threshold buys a missile and starts again.
    void collectFood(int32_t newCount);
    void setMissiles(int32_t count);
    void setSharedPointer(const V3& at);
    void setPing(float seconds);
    // A debug aid: every bullet the player launches from now on deals `factor` (1..kMostDamageFactor) times its
    // damage. Only the peers in the game when it is called learn it, so it is for games at one machine.
    void setDamageFactor(int32_t factor);
    // Client of the record's player: the input of one network frame, run on the server.
    void sendInput(const V3& atPointer, const V3& atTarget, bool fire, bool satelliteFire, bool missile,
                   int32_t key, int32_t character);
    // Client of the record's player: a chat line, run on the server, which lists it ("name: text", with the
    // message beep) on every client and shows it in the speech bubble over the player's ship. A line that is
    // empty or holds a character a player cannot type is refused.
    void sendChatMessage(const std::u16string& text);

    // Client of the record's player: asks the server to paint the player's ship, which paints it (and sets the
    // record's colour) on every peer.
    void requestPaint(const PlayerPaint& paint);

    // Plain (not replicated) call, made by an enemy's replicated death body on every peer: counts one kill.
    void registerKill();

    // The bodies of the calls.
    virtual void local_construct(uint32_t newConnectionId, int32_t newPlayerId, const std::u16string& newName);
    void local_setConnection(uint32_t newConnectionId, const std::u16string& newName);
    void local_addPoints(int32_t amount);
    void local_setLives(int32_t count);
    void local_setExtraLifeSchedule(int32_t nextScore, int32_t step);
    void local_giveBonus(int32_t type, int32_t value);
    void local_collectFood(int32_t newCount);
    void local_setMissiles(int32_t count);
    void local_setSharedPointer(V3 at);
    void local_setPing(float seconds);
    void local_setDamageFactor(int32_t factor);
    void server_setInput(V3 atPointer, V3 atTarget, bool fire, bool satelliteFire, bool missile, int32_t key,
                         int32_t character);
    void local_sendChatMessage(const std::u16string& text);
    void server_requestPaintColours(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, uint32_t c5,
                                    uint32_t c6, uint32_t c7, uint32_t c8);
    void local_setPaintColours(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, uint32_t c5,
                               uint32_t c6, uint32_t c7, uint32_t c8);
    void server_requestPaintjob(int32_t fuselage, int32_t pods, int32_t wing);
    void local_setPaintjob(int32_t fuselage, int32_t pods, int32_t wing);

    PlayerShip* getShip() const;
    bool isPlaceholder() const;
    // The points a bonus of the type and value is worth (before the handicap bonus).
    static int32_t bonusPoints(int32_t type, int32_t value);
    // The handicap bonus on points, in percent, from the session's scoring handicaps.
    static int32_t handicapPercent();

    uint32_t connectionId = 0;
    ObjectLink ship;
    std::u16string name;
    int32_t playerId = 0;
    uint32_t colour = 0;
    // Set on every peer when the server's paint call arrives. The player's client asks for its paint until then:
    // the colour cannot tell, as a paint may make it 0.
    bool painted = false;
    int32_t score = 0;
    int32_t lives = kStartingLives;
    int32_t food = 0;
    int32_t missiles = 0;
    int32_t nextExtraLifeScore = 0;
    int32_t extraLifeStep = 0;
    // Damage the player's bullets and blasts have dealt since the heads-up display last read it; each peer adds its
    // own hits and its display's destruction meter reads and resets it, so it is not part of the replicated record.
    int32_t damageDealt = 0;
    float ping = 0;
    int32_t damageFactor = 1;
    bool outOfGame = false;
    bool discardInput = false;

    // The input as the server last received it; events (edges, key, character) last the engine frame in which
    // their message arrived.
    V3 inputPointer;
    V3 inputTarget;
    bool targetStill = false;
    std::array<ButtonState, BUTTON_COUNT> buttons{};
    int32_t inputKey = 0;
    int32_t inputChar = 0;
    int32_t lastInputFrame = -1;
    std::array<uint8_t, BUTTON_COUNT> previousButtons{};
    // The player's pointer as the server last shared it with every peer.
    V3 sharedPointer;

    // Client side: the controls of this machine's player.
    PlayerControls controls;

    // The multi-kill window: when the last counted kill happened (engine physical time) and the kills since the
    // window last closed.
    double lastKillTime = 0;
    int32_t killChain = 0;
    // World units per screen pixel of the session's camera.
    static float unitsPerPixel(const SessionScene& world);

private:
    // Whether a peer's chat line shows as it was typed: not too long, and no code that would colour or break the
    // lines and the speech bubble that show it.
    static bool isChatLine(const std::u16string& text);
    // Whether the server may log a line of the kind about this player's chat: a few a minute for the peer that
    // plays it, then their count (its client may send a chat message every frame).
    bool admitsChatLine(const std::u16string& kind) const;
    void createShip();
    // Every peer closes the window a second after the last kill, so the chains agree; the server gives the
    // multi-kill bonus and keeps the wave's largest chain.
    void closeKillWindow();
    void server_shareState();
    void server_endInputFrame();
    void client_tickControls(double dt);
    void client_requestPaint();
    static double killClock();
};
