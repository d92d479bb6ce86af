#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ChildIterator.h"
#include "core/ObjectLink.h"
#include "net/RootObject.h"
#include "base/PlayerInfo.h"
#include "base/SessionRoot.h"

class Context;
class ContextOverlay;
class GameController;
class ObjectPacket;
class PlayerInfoList;

// The root of the replicated world of one game session (network id 1): the game controller, the list of
// player records and the overlay shown instead of the world (cutscenes, the pause menu). On the server it
// builds the session (resuming a solo saved game), and admits and removes players as connections come and go;
// every peer answers the player queries.
class MyRootObject : public RootObject, public SessionRoot {
    VYR_CLASS(MyRootObject)
public:
    static constexpr int32_t kMaxPlayerIds = 16;
    // The input codes that open the pause menu: Escape and Pause.
    static constexpr int32_t kEscapeKey = 1;
    static constexpr int32_t kPauseKey = 197;

    ~MyRootObject() override;

    // The fade of the game's screen stack moves towards the target (0 clear, 1 black); a world without the
    // program's screens has none.
    static void fadeScreenTo(float target);

    void start() override;
    void server_playerConnected(Node& node) override;
    void server_playerDisconnected(Node& node) override;
    uint32_t ownerOf(const VyrBase* object) const override;
    // The world's fixed objects besides the root: the game controller and its parts, and the player list.
    bool holds(const VyrBase& object) const override;
    // Nothing is ticked while no player is in the game, and only the player records while an overlay stands.
    void tick(double time, double dt) override;
    // The overlay is drawn instead of the world while it stands.
    void render() override;
    void netReplicate(Packet& packet) override;

    PlayerInfo* findPlayerInfoByConnection(uint32_t connectionId) const;
    // Client only: the record of this client's own player, or null.
    PlayerInfo* findLocalPlayerInfo() const override;
    // A record drawn from the shared generator (placeholders included); inside bodies that run on every peer.
    PlayerInfo* findRandomPlayerInfo() const override;
    // A record drawn from the local generator; never inside a body that runs on both sides at once.
    PlayerInfo* findRandomPlayerInfo_local() const override;
    // Solo games with one player only: the record of the player.
    PlayerInfo* findSoloPlayerInfo() const;
    // The record of the player when the running role's game is a local game of one player, else null.
    static PlayerInfo* soloPlayer();
    // The lowest id in 0..15 that no record uses, or -1 when all are taken.
    int32_t getAvailablePlayerID() const;
    // The records that are players (placeholders left out).
    int32_t countPlayers() const override;
    // Whether every record is out of the game.
    bool allPlayersOut() const;
    // Calls `visit` on each record in order until it returns true.
    template <class Visit>
    void forEachRecord(Visit visit) const;
    void visitRecords(const std::function<bool(PlayerInfo*)>& visit) const override { forEachRecord(visit); }

    bool inputTaken() const override;
    // The chat line open on this machine, or null.
    Context* getChatInputLayer() const { return chatInputLayer.get(); }

    GameController* getGameController() const;
    SessionWorld* getSessionWorld() const override;
    PlayerInfoList* getPlayerInfoList() const;
    Context* getContextOverlay() const;

    // Calls: the overlay shown instead of the world (every peer), its closing (every peer), a request to close
    // the overlay of that id (server; clients may ask) and a line in the clients' message list.
    // Only an overlay that stands outside the object tree is shown (the world's own contexts never are): it is
    // destroyed when it closes or another one replaces it; showing the overlay already shown changes nothing.
    void setContextOverlay(ContextOverlay* overlay);
    void local_setContextOverlay(ContextOverlay* overlay);
    void closeOverlay();
    void local_closeOverlay();
    void requestOverlayStep(int32_t overlayUID);
    void local_requestOverlayStep(int32_t overlayUID);
    void addSystemMessage(const std::u16string& text, bool beep) override;
    void local_addSystemMessage(std::u16string text, bool beep);

    // The lines of the system messages this client has been sent (joins, leaves, chat) and has not shown yet,
    // oldest first; the client's message list takes them.
    std::vector<std::u16string> systemMessages;

private:
    // Reads the saved game of the first kind that exists into the session and a placeholder record; a saved
    // game that cannot be read whole is refused and the session starts fresh.
    void resumeSavedGame();
    bool readSavedGame(int32_t kind, ObjectPacket& packet);
    PlayerInfo* addRecord(uint32_t connectionId, const std::u16string& name);
    // Deactivates (on a client) and destroys the overlay shown; false when none is shown.
    bool dismissOverlay();
    // Server: the first player whose last key press asks for the pause menu (Escape, Pause or a joystick's
    // in-game menu button), or null.
    const PlayerInfo* playerAskingToPause() const;
    // Clients of network games: the chat key opens the chat line; it is ticked and, once finished, deleted.
    void tickChat(double time, double dt);
    static bool chatKeyReleased();

    ObjectLink playerInfoList{this};
    ObjectLink gameController{this};
    ObjectLink contextOverlay{this};
    // Local to each machine, never replicated.
    std::unique_ptr<Context> chatInputLayer;
};

template <class Visit>
void MyRootObject::forEachRecord(Visit visit) const
{
    VyrBase* list = playerInfoList.get();
    if (!list) {
        return;
    }
    for (ChildIterator it(list); !it.bDone; it.next()) {
        auto* record = dynamic_cast<PlayerInfo*>(static_cast<VyrBase*>(it.current));
        if (record && visit(record)) {
            return;
        }
    }
}
