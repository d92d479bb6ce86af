#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/ObjectDirectory.h"
#include "net/NetHost.h"
#include "net/NetRandom.h"
#include "net/NetStatisticsPage.h"

class Packet;
class RPC;
class RuntimeClass;
class VyrBase;
class ObjectUIDAllocator;
class NetPlayback;
class NetRecording;

// A side of a game (the server or a client): a host that owns one copy of the world and keeps it equal to the
// copies of its peers. Objects are registered under ids that are the same on every peer; replicated calls are
// queued in one outgoing message per send period and run by every peer; objects only the server makes are
// announced by spawn commands; a joining client receives the whole world. A message is a sequence of commands
// of 2 bits each followed by their fields. Each role makes itself current while it works; THEROLE names the
// current one (null when no role works), which is also core's current object directory.
//
// Everything a peer sends is outside bytes: a server takes nothing from a client but replicated calls that a
// client may make, on targets of the expected class that the sending player owns.
class NetRole : public NetHost, public ObjectDirectory {
public:
    static constexpr size_t RPCCOUNT = 1536;
    enum Command : uint8_t { SPAWNOBJ = 0, SPAWNNAMED = 1, COPYOBJ = 2, COMMAND_RPC = 3 };
    enum QuitReason : int32_t {
        QUIT_NONE = 0,
        QUIT_USER = 1,
        QUIT_DISCONNECTED = 2,
        QUIT_GAME_OVER = 3,
        QUIT_PLAYBACK_FINISHED = 4,
        QUIT_EMERGENCY = 7
    };
    // What a tick or a render of the role added to the engine's render counters.
    static constexpr int kCounterCount = 7;
    using Counters = std::array<int32_t, kCounterCount>;

    NetRole(int32_t gameType, bool bIsServer, const std::u16string& gameName, double version,
            const std::u16string& playerName, double sendPeriod);
    // A role without a connection, for a game whose sides talk in this process.
    explicit NetRole(bool bIsServer);
    ~NetRole() override;

    // Gives the object the id when it is positive, else the next free id; id 1 makes it the root.
    void registerObject(VyrBase* object, int32_t uid) override;
    void unregisterObject(VyrBase* object) override;
    // The object registered under the id; fatal when there is none.
    VyrBase* findObject(int32_t uid) const;
    // The object registered under the id, or null: for ids that come from outside.
    VyrBase* lookupObject(int32_t uid) const override;
    // The object-id allocator (the root object, id 1), or null before it is registered.
    ObjectUIDAllocator* getAllocator() const;
    // Deletes the registered object through the allocator, which must exist.
    void netDelete(VyrBase* object) override;
    // The allocator's rule (ObjectUIDAllocator::keepsInPlace); nothing is kept before it is registered.
    bool keepsInPlace(const VyrBase& child, const VyrBase& parent) const override;

    // Appends the call to the outgoing message: the command in 2 bits, its class, then its arguments.
    virtual void queueRPC(RPC& call, void* unused = nullptr);
    // Reads one call (after its command bits) from a peer's message and runs it. A call that does not
    // decode, names no live target or may not come from that side is dropped (see refuse; one whose
    // arguments do not read is refused, see refuseArguments); the message is then in the error state or
    // the result is false, and the caller stops reading it.
    bool receiveRPC(Packet& message);
    // Refuses a call whose arguments failed to read: a client that sent it is dropped, a host left.
    bool refuseArguments(Packet& message, const RPC& call);
    // Refuses what failed to read from a peer's message, named by `what`, with the packet's error: a client that
    // sent it is dropped, a host left.
    bool refuseRead(Packet& message, const std::u16string& what);
    // Runs a received call; one whose body fails is refused (see there).
    bool runReceivedCall(Packet& message, RPC& call);

    // The outgoing message so far, written from the start (made at its first use).
    Packet& getOutgoing();
    // Starts a new, empty outgoing message.
    void clearOutgoing();

    // Every registered object by ascending id: a SPAWNNAMED each, then a COPYOBJ each with its replicated data.
    // Written into the packet, or into the outgoing message when none is given.
    void writeFullState(Packet* packet = nullptr);
    // Runs a peer's message command by command (recording it first when a recording is open).
    void processMessage(Packet& message) override;
    // One command after its code; false when the rest of the message must be dropped.
    virtual bool processCommand(Packet& message, uint8_t code);
    void flushOutgoing() override;
    // The late pass after replication, on every registered object.
    void lateNetPass();

    // One frame: messages in on network frames, the world moves by the engine's last frame duration (the time and
    // step passed are not used), the outgoing message out.
    virtual void tick(double time, double dt);
    virtual void render();

    // The network statistics page (while the engine flag 0x200 is set); texts go through the caller's font.
    virtual void drawStatistics(double x, double y, double z, double lineHeight,
                                const NetStatisticsPage::TextSink& drawText) const;

    // Records the whole world and then every message this role processes into the file. A recording that would
    // grow past NetRecordingFormat::kMostFileBytes starts again with the world as it is then, so the file always
    // holds the newest part of the session and a start to play it from.
    void startRecording(const std::u16string& path);
    void stopRecording();
    // Plays a recorded file back instead of receiving; the role takes the recorded host id, send period and
    // generator.
    void startPlayback(const std::u16string& path);
    bool isRecording() const { return recording != nullptr; }

    // Why the game ends, followed by what broke the world when it was abandoned.
    std::u16string getQuitText() const;

    // The role at work (null when none works); setting it sets core's current object directory with it.
    static NetRole* getCurrent() { return current; }
    static void setCurrent(NetRole* role);
    // Whether the role at work is the second player's client of a game shared at one machine.
    static bool currentIsSecondLocalClient() { return current && current->bSecondaryLocalClient; }
    // Whether there is a role at work and it is a client.
    static bool currentIsClient() { return current && current->isClient(); }

    bool bExecutesOnServer = false;
    bool bExecutesOnClient = false;
    VyrBase* root = nullptr;
    NetRandom random;
    int32_t nextObjectUID = 2;
    bool bSecondaryLocalClient = false;
    int32_t quitReason = QUIT_NONE;
    bool bAllowNewObjectRegistations = true;
    // When set, a spawn of a class it does not admit is refused, the role gives its game up and drops the peer
    // that sent it: a source that sends one is not the game this role follows.
    std::function<bool(const RuntimeClass&)> admitsClass;
    // When set, a received call for which it gives a reason is not run: the call cannot be carried out in the world
    // as it stands (the world it needs has not come), so its source is not the game this role follows, and the role
    // gives its game up and drops that peer, as for a spawn it does not admit.
    std::function<std::u16string(const RPC&)> refusesCall;
    std::unordered_map<int32_t, VyrBase*> objects;
    bool bNetworkFrame = false;
    int32_t networkFrame = 0;
    double time = 0;
    double lastDt = 0;
    double nextSendTime = 0;
    double sendPeriod = 0;
    std::array<int32_t, RPCCOUNT> rpcCounts{};
    std::array<int32_t, RPCCOUNT> rpcCountsPrevious{};
    Counters tickCounters{};
    Counters renderCounters{};
    // Bytes this role wrote into messages, by command and by the class of the object written (a spawn's or copy's
    // object, a call's target), the latter by class index: where the traffic goes.
    struct WrittenBytes {
        std::array<int64_t, 4> byCommand{};
        std::array<int64_t, RPCCOUNT> byClass{};
    };
    WrittenBytes writtenBytes;

protected:
    // Whether objects the server registers outside shared bodies are announced to the clients.
    bool bAnnounceSpawns = true;
    // The end of a server or client: every peer told, then the world deleted, with this role current.
    void endRole();
    // Deletes every registered object that has no parent (with its children), after clearing every id: the
    // world of a role that ends.
    void deleteWorld();
    // Drops the rest of a peer's message; with `disconnect` the sending peer is dropped too, with a line that says why.
    bool refuse(Packet& message, const std::u16string& why, bool disconnect);
    // A message that would leave this copy of the world out of step with its source (a server or a recording):
    // the message is dropped and, as the world cannot follow its source any more, the role ends its game as
    // disconnected, keeping the first reason for its quit text. With `dropSource` the peer that sent it is dropped
    // too: it is not the game this role follows.
    bool abandonWorld(Packet& message, const std::u16string& why, bool dropSource = false);

private:
    // Logs why the rest of the message is dropped, and with `disconnect` drops its sender too; the line is written
    // past the limit of the sender's address when `always`.
    bool dropMessage(Packet& message, const std::u16string& why, bool disconnect, bool always);
    bool receiveSpawn(Packet& message, bool named);
    bool receiveCopy(Packet& message);
    bool senderMayCall(const Packet& message, const RPC& call) const;
    void writeSpawn(Packet& packet, uint8_t code, VyrBase* object);
    // Adds what a command wrote since `from` (a write position of the packet) to writtenBytes.
    void countWritten(const Packet& packet, int32_t from, uint8_t code, const RuntimeClass* written);
    void playNextRecord();
    // Appends the message to the open recording, if any, within its bound.
    void record(const Packet& message);
    static Counters readCounters();

    std::unique_ptr<Packet> outgoing;
    std::unique_ptr<NetRecording> recording;
    std::u16string recordingPath;
    std::unique_ptr<NetPlayback> netPlayback;
    std::u16string playbackPath;
    // What made the role give its world up; empty while it follows its source.
    std::u16string failureText;

    static NetRole* current;
};

#define THEROLE (NetRole::getCurrent())
