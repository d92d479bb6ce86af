/*
 * Runs a whole game in one process on a fake clock. SetUp builds the engine on a temporary folder,
 * startGame adds the server role and then the clients one at a time, and each frame moves the
 * clock before it ticks the server and then the clients. The helpers change the world with the
 * server role current and find a player's record in a role's world by the connection id of its
 * client. TearDown takes everything down in the opposite order, the engine last.
 */
#include "support/GameFixture.h"

#include "support/TestResources.h"

#include "language/GameTexts.h"

#include "base/CollisionCircle.h"
#include "core/RandomSeed.h"
#include "core/ResourceManager.h"
#include "media/VyrGraphics.h"
#include "net/NetAddress.h"
#include "net/NetConnection.h"
#include "net/VyrNetwork.h"
#include "player/PlayerObject.h"
#include "support/EngineFrame.h"
#include "support/ProgramData.h"
#include "support/TestSheet.h"

namespace {

constexpr char kStaticConfig[] =
    "[Language]\nsingleLanguage=-1\nlanguageMask=1101\n[Edition]\nbHoliday=No\n[Graphics]\nditherDepth=15\nhq2x=1\n";
// The virtual screen shown one to one: an 800 x 480 window.
constexpr char kUserConfig[] = "[VyrGraphics]\r\nbFullScreen=No\r\nvideoModeWidth=800\r\n";

const std::u16string kPlayerNames[] = {u"Ann", u"Bob", u"Cid", u"Dee"};

}  // namespace

void GameFixture::SetUp()
{
    setUserDataBaseOverride(utf8ToWide(folder.path.string()));
    setProgramFolderOverride(utf8ToWide((withProgramData ? testProgramDirectory() : folder.path).string()));
    if (!withProgramData) {
        writeFile(folder.path / "ZVKGrimtidedemo.cfg.static", kStaticConfig);
    }
    // The user data folder is asked for only after its override is set, so the file is written for
    // this test's own folder.
    writeFile(std::filesystem::path(wideToUtf8(userDataFolder())) / "ZVKGrimtidedemo.cfg", kUserConfig);
    new VyrEngine(nullptr, std::make_unique<FakeTimeSource>(clock), withProgramData ? &gameTexts() : nullptr);
    if (withProgramData) {
        ASSERT_TRUE(programData::launch(clock, kStep)) << "the loader did not finish";
    }
    // Seeded after the engine and the loader have run, so draws made while they start do not shift
    // the sequence a test sees.
    randomSeed = kLocalSeed;
    vyr->pNetwork->bEmulateLocalhost = !onRealSockets;
    // The tests set the players' input on the server (holdButton) instead of sending it from the clients.
    PlayerControls::bSendsInput = false;
}

void GameFixture::TearDown()
{
    // The roles go before the sheets and the engine. The statics reset below outlive the engine
    // and would otherwise carry over into the next test.
    clients.clear();
    server.reset();
    shipLooks.clear();
    if (withProgramData) {
        delete global;
        global = nullptr;
    }
    delete vyr;
    PlayerControls::bSendsInput = true;
    setUserDataBaseOverride(u"");
    setProgramFolderOverride(u"");
}

void GameFixture::declareShipLooks()
{
    const struct {
        const char16_t* name;
        int32_t frames;
    } looks[] = {{u"spaceshipClassicPlain", 4},
                 {u"spaceshipClassicCockpit", 4},
                 {u"spaceshipClassicSpecular", 4},
                 {u"exhaustSpaceship", 2},
                 {u"particleExhaust", 1},
                 {u"networkPredictor", 1},
                 {u"dock", 2},
                 {u"ringA", 1},
                 {u"airBubble", 4}};
    const auto declare = [this](const std::u16string& name, int32_t frames) {
        // A name that is already registered is left alone, so a test can declare its own sheet
        // before it starts the game.
        if (!vyr->pResourceManager->find(false, name)) {
            shipLooks.push_back(registerTestSheet(name, frames, 8, 0));
        }
    };
    for (const auto& look : looks) {
        declare(look.name, look.frames);
    }
    // The paint-job sheets of the fuselage (A..D), the pods (A..C) and the wing (A..D).
    const std::pair<const char16_t*, char16_t> paintjobs[] = {{u"Fuselage", u'D'}, {u"Pods", u'C'}, {u"Wing", u'D'}};
    // The last letter is included: 4 + 3 + 4 gives 11 sheets.
    for (const auto& [part, last] : paintjobs) {
        for (char16_t letter = u'A'; letter <= last; ++letter) {
            declare(u"spaceshipClassicPaintjob" + std::u16string(part) + letter, 4);
        }
    }
}

void GameFixture::startGame(int players)
{
    declareShipLooks();
    server = std::make_unique<GameServer>(gameType);
    server->setConnection(new NetConnection(NetAddress(u"127.0.0.1:0")), true);
    server->start();
    // The session is stopped before the first player joins.
    if (!runSession) {
        // Stopped where a planet's set-up would have turned the camera to the screen's own scale.
        onServer([&] {
            serverController().local_gotoState(GameController::STATE_NONE, 0.0);
            serverController().setZoom(1.0f, 0.0f);
        });
    }
    for (int i = 0; i < players; ++i) {
        addPlayer();
    }
}

void GameFixture::addPlayer()
{
    // The number of clients so far picks the name, so this form serves four players at most.
    ASSERT_LT(clients.size(), std::size(kPlayerNames));
    addPlayer(kPlayerNames[clients.size()]);
}

void GameFixture::addPlayer(const std::u16string& name)
{
    const size_t index = clients.size();
    auto joining = std::make_unique<Client>(gameType, u"ZVKGrimtidedemo", 5.05, name, kSendPeriod);
    joining->setConnection(new NetConnection(NetAddress(u"127.0.0.1:0")), true);
    joining->start(server->getConnection()->getAddress());
    clients.push_back(std::move(joining));
    // The index was taken before the client was added, so it names the newcomer. The wait covers
    // every client, not just the new one, and gives up after 600 frames, which is 10 seconds of
    // the fake clock. On failure the function returns here and the ship is not parked.
    ASSERT_TRUE(runUntil([&] { return playerOf(index, clients[index].get()) && clientsHoldWorld(); },
                         kConnectFrames));
    parkShip(index);
}

void GameFixture::parkShip(size_t player)
{
    onServer([&] {
        PlayerObject* ship = PlayerObject::shipOf(playerOf(player));
        ship->local_gotoState(PlayerObject::STATE_OUT, 0);
        ship->getAddons()->local_deleteChildren();
        for (BasicLink* circle = ship->collisionCircles.firstChild; circle; circle = circle->next) {
            static_cast<CollisionCircle*>(circle)->setEnabled(false);
        }
    });
}

// The time source, the engine's frame timer and the frame counter move together; a step that
// missed one would leave the roles with times that disagree.
void GameFixture::advanceClock()
{
    clock.seconds += kStep;
    passEngineFrame(kStep);
    ++vyr->frameCounter;
}

void GameFixture::frame()
{
    advanceClock();
    server->tick(0, kStep);
    for (auto& peer : clients) {
        peer->tick(0, kStep);
    }
}

void GameFixture::offerNextKey()
{
    GameController& controller = serverController();
    controller.nextKeyTime = controller.time;
    // Looks ahead with the generator's own step and raises the seed until the next draw is a
    // multiple of 100. From seed 0 the first draw is 38; seed 19 is the first to give 100, so the
    // loop stops there. The seed itself is not advanced, so the next draw is the one found.
    while ((((randomSeed * 214013u + 2531011u) >> 16) % 100) != 0) {
        ++randomSeed;
    }
}

void GameFixture::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        frame();
    }
}

bool GameFixture::runUntil(const std::function<bool()>& done, int maxFrames)
{
    // The condition is asked after each frame, never before the first, so at least one frame runs
    // even if it already holds.
    for (int i = 0; i < maxFrames; ++i) {
        frame();
        if (done()) {
            return true;
        }
    }
    return false;
}

void GameFixture::holdButton(size_t player, PlayerInfo::Button button, bool held)
{
    PlayerInfo::ButtonState& state = playerOf(player)->buttons[button];
    // The edges come from the old held value, so held must be written last. Holding a free button
    // sets pressed; a second call with the same value clears both edges.
    state.pressed = held && !state.held;
    state.released = !held && state.held;
    state.held = held;
}

void GameFixture::renderFrame(size_t clientIndex)
{
    GfxDevice& device = *vyr->pVyrGraphics->dxDevice;
    device.beginScene();
    client(clientIndex).render();
    device.endScene();
}

void GameFixture::as(NetRole& role, const std::function<void()>& code)
{
    // The guard lives until the code returns or throws, so the role is current for the whole call.
    InProcessRole::Current current(role);
    code();
}

PlayerInfo* GameFixture::playerOf(size_t index, NetRole* role)
{
    NetRole& in = role ? *role : *server;
    // Null is a normal answer while a client is joining: its role may have no root yet, and
    // addPlayer asks again each frame.
    if (!in.root || index >= clients.size()) {
        return nullptr;
    }
    return rootOf(in).findPlayerInfoByConnection(clients[index]->hostUID);
}

bool GameFixture::drawsAgree() const
{
    for (const auto& peer : clients) {
        // Both the state and the index must match, since either one alone can agree while the next
        // draws differ. With no clients the answer is true.
        if (peer->random.state != server->random.state || peer->random.index != server->random.index) {
            return false;
        }
    }
    return true;
}

std::vector<NetRole*> GameFixture::peers()
{
    std::vector<NetRole*> all{&serverRole()};
    for (auto& peer : clients) {
        all.push_back(peer.get());
    }
    return all;
}

bool GameFixture::clientsHoldWorld() const
{
    for (const auto& peer : clients) {
        if (peer->getNodeCount() != 1) {
            return false;
        }
        // Goes through the server's objects only, so something extra on a client does not count
        // against it. The class is compared too, because an equal id alone does not prove that it
        // is the same object.
        for (const auto& [uid, object] : server->objects) {
            const VyrBase* copy = peer->lookupObject(uid);
            if (!copy || copy->getClass() != object->getClass()) {
                return false;
            }
        }
    }
    return true;
}
