#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ChildIterator.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/Texture.h"
#include "net/Client.h"
#include "net/InProcessRole.h"
#include "net/Server.h"
#include "base/ObjectRegistration.h"
#include "session/GameController.h"
#include "session/MyRootObject.h"
#include "base/PlayerInfo.h"
#include "support/FakeTimeSource.h"
#include "support/TempFolder.h"

// A game hosted in this process, as a machine that hosts one: a server role and one client role per player
// over the in-process link, on an engine whose graphics device draws into nothing and whose audio is silent.
// The clock is fake and every frame is one fixed step; the local generator starts from a fixed seed, and the
// shared one is seeded by the server when players join, so runs repeat exactly.
//
//   startGame(2);                          // in SetUp: a server and two players, connected and in agreement
//   auto* rock = spawn<Rock>(GameController::enemyGroup, [](Rock* r) { r->construct(...); });
//   frames(5);                             // the clients receive it
//   Rock* seen = copyOn(client(0), rock);  // the client's copy, found by object id
//   onServer([&] { rock->setIntangible(true); });
//   holdButton(0, PlayerInfo::BUTTON_FIRE, true);  // player 0 holds fire, as the server sees it
class GameFixture : public ::testing::Test {
public:
    static constexpr double kStep = 1.0 / 60;
    // A network frame every frame.
    static constexpr double kSendPeriod = kStep;
    static constexpr uint32_t kLocalSeed = 12345;
    static constexpr int kConnectFrames = 600;

    // The game's server role: its root object is the session's.
    class GameServer : public Server {
    public:
        explicit GameServer(int32_t type) : Server(type, 4, u"ZVKGrimtidedemo", 5.05, u"Host", kSendPeriod) {}
        RootObject* createRootObject() override { return new MyRootObject; }
    };

protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the server and connects `players` clients; the test fails unless all join and agree. Unless
    // runSession is set, the session's state machine is stopped first at zoom 1, so the world holds only what the
    // test puts in it.
    void startGame(int players = 1);
    // Connects one more player (a client that joins the running game) and waits until it holds the world. The
    // player's ship is parked (see parkShip).
    void addPlayer();
    // The same for a player whose client sends the name.
    void addPlayer(const std::u16string& name);
    // Takes a player's ship out of play: it waits, draws nothing and touches nothing until a test starts it
    // (its replicated change to the waiting state, or PickupFixture::giveShip).
    void parkShip(size_t player);

    // One fixed step: the clock, the engine frame, the server's tick, then each client's.
    void frame();
    // The clock and the engine frame of one step, before the roles tick.
    void advanceClock();
    void frames(int count);
    bool runUntil(const std::function<bool()>& done, int maxFrames);

    // Sets a player's control on the server as the player's input message would: held now, with the edges.
    void holdButton(size_t player, PlayerInfo::Button button, bool held);
    // Draws a client's world (the side that shows the game) on the headless device.
    void renderFrame(size_t clientIndex = 0);

    // Runs code with the role current, as its tick would.
    static void as(NetRole& role, const std::function<void()>& code);
    void onServer(const std::function<void()>& code) { as(*server, code); }
    void onClient(const std::function<void()>& code, size_t index = 0) { as(client(index), code); }

    Server& serverRole() { return *server; }
    Client& client(size_t index = 0) { return *clients.at(index); }
    static MyRootObject& rootOf(NetRole& role) { return *static_cast<MyRootObject*>(role.root); }
    static GameController& controllerOf(NetRole& role) { return *rootOf(role).getGameController(); }
    GameController& serverController() { return controllerOf(*server); }
    // The server's key rule says yes to the next question: the wait between keys is over (and was started
    // before) and the local generator's next value is the one in a hundred that succeeds. Call it on the server
    // side right before the question: every draw of the local generator in between spends it.
    void offerNextKey();
    // Player `index`'s record in the given role's world (the server's when none is given).
    PlayerInfo* playerOf(size_t index, NetRole* role = nullptr);

    // The children of a group that are of one class, in their order.
    template <class T>
    static std::vector<T*> childrenOfKind(VyrBase* group)
    {
        std::vector<T*> found;
        for (ChildIterator it(group); !it.bDone; it.next()) {
            if (auto* object = dynamic_cast<T*>(it.current)) {
                found.push_back(object);
            }
        }
        return found;
    }

    // The given role's copy of an object of another role's world, by object id; null when it has none.
    template <class T>
    static T* copyOn(NetRole& role, const T* object)
    {
        return object ? dynamic_cast<T*>(role.lookupObject(object->objectUID)) : nullptr;
    }

    // Creates an object on the server the way the server spawns objects to its clients: construct, register
    // (announced by a spawn), `setup` (its replicated set-up calls), the replicated post-replication calls and
    // the replicated add to one of the controller's groups.
    template <class T>
    T* spawn(GameController::Group GameController::*group, const std::function<void(T*)>& setup)
    {
        T* object = nullptr;
        onServer([&] {
            object = new T;
            registerNewObject(object);
            setup(object);
            object->local_netPostReplicate();
            object->local_netPostReplicateLate();
            (serverController().*group)->local_addChild(object);
        });
        return object;
    }

    // Registers a stand-in for each image a player's ship needs that is not declared yet.
    void declareShipLooks();
    // Whether every client holds every object of the server's world (same ids and classes).
    bool clientsHoldWorld() const;
    // Whether every client's shared generator stands where the server's does.
    bool drawsAgree() const;
    // The server's role and every client's.
    std::vector<NetRole*> peers();

    bool runSession = false;
    // Set before startGame: the game type of the server and its clients.
    int32_t gameType = NetHost::GAME_LOCAL;
    // Set before SetUp: the program's global object with the generated data, loaded by its loader, so the
    // world has its heads-up display, background and overlays.
    bool withProgramData = false;
    // Set before SetUp: the roles talk over real loopback sockets, so that a program in another process can join.
    bool onRealSockets = false;
    TempFolder folder;
    FakeTimeSource::State clock;
    std::unique_ptr<GameServer> server;
    std::vector<std::unique_ptr<Client>> clients;
    // Plain stand-ins for the images every player's ship draws with, where the test did not declare them.
    std::vector<std::unique_ptr<Texture>> shipLooks;
};
