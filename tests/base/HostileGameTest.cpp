#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/CollisionCircle.h"
#include "core/ErrorManager.h"
#include "core/Packet.h"
#include "core/RuntimeClass.h"
#include "core/RuntimeClassManager.h"
#include "enemies/Chicken.h"
#include "net/Client.h"
#include "net/ObjectUIDAllocator.h"
#include "net/RPC.h"
#include "net/VyrBaseCalls.h"
#include "objects/ActionNavigationCalls.h"
#include "objects/CollectiblePopcorn.h"
#include "objects/HelperCalls.h"
#include "objects/HelperPath.h"
#include "objects/NavFollowPath.h"
#include "objects/NavFollowPathTurning.h"
#include "objects/NavigationCalls.h"
#include "online/GameRoleSupport.h"
#include "player/BulletIon.h"
#include "session/GameController.h"
#include "session/PlayerInfoList.h"
#include "support/HostileGameFixture.h"
#include "support/HostileGameInput.h"
#include "waves/Wave2GridSpin.h"

namespace {

// A hosted game whose client receives hostile bytes in the forms its server could send: spawns of game classes
// with random state, random copies onto its objects, every replicated call with random arguments and raw
// messages. Each bad message is refused (or holds nothing harmful), and the client goes
// on running the game; a fatal error is turned into an exception and fails the test.
class HostileGame : public HostileGameFixture {
protected:
    // The local generator of the test: the same bytes on every run.
    uint8_t nextByte()
    {
        state = state * 1103515245u + 12345u;
        return uint8_t(state >> 16);
    }
    std::vector<uint8_t> randomInput(uint8_t form, size_t length)
    {
        std::vector<uint8_t> bytes{form};
        while (bytes.size() < length) {
            bytes.push_back(nextByte());
        }
        return bytes;
    }

    // Whether the code ran without reaching a fatal error (the message is reported when it did not).
    static bool survives(const std::function<void()>& code)
    {
        try {
            code();
            return true;
        } catch (const FatalError& error) {
            ADD_FAILURE() << wideToUtf8(error.message);
            return false;
        }
    }
    static std::string hex(const std::vector<uint8_t>& bytes)
    {
        std::string text;
        for (uint8_t byte : bytes) {
            text += "0123456789abcdef"[byte >> 4];
            text += "0123456789abcdef"[byte & 15];
        }
        return text;
    }

    static std::vector<const RuntimeClass*> admittedClasses()
    {
        std::vector<const RuntimeClass*> admitted;
        for (const RuntimeClass* record : RuntimeClassManager::getInstance()->classArray) {
            if (record->factory && gameroles::hostMaySpawn(*record)) {
                admitted.push_back(record);
            }
        }
        return admitted;
    }
    static std::vector<const RuntimeClass*> gameCalls()
    {
        std::vector<const RuntimeClass*> calls;
        for (const RuntimeClass* record : RuntimeClassManager::getInstance()->classArray) {
            if (record->factory && record->isKindOf(&RPC::classRecord) && record != &RPC::classRecord) {
                calls.push_back(record);
            }
        }
        return calls;
    }

    // For each replicated call whose target the class fits and each form of its arguments (none, as a new call
    // holds them, those cut short, random), spawns a bare object of the class and sends it the call; `after` runs
    // after each with what was sent (the input is asked for anew each time, since `after` may replace it).
    void sendEveryFittingCall(const RuntimeClass& objectClass, const std::function<HostileGameInput&()>& input,
                              const std::function<void(const std::string&)>& after)
    {
        for (const RuntimeClass* callClass : gameCalls()) {
            if (!objectClass.isKindOf(std::unique_ptr<RPC>(callClass->create<RPC>())->targetClass())) {
                continue;
            }
            const std::vector<uint8_t> random = randomInput(nextByte(), 12);
            const std::function<void(VyrBase&)> forms[] = {
                [&](VyrBase& object) { input().callWith(*callClass, object, {}); },
                [&](VyrBase& object) { input().callAsMade(*callClass, object, 0); },
                [&](VyrBase& object) { input().callAsMade(*callClass, object, 1); },
                [&](VyrBase& object) { input().callWith(*callClass, object, random); },
            };
            const std::string what = wideToUtf8(objectClass.getName()) + " " + wideToUtf8(callClass->getName());
            for (const auto& form : forms) {
                VyrBase* object = input().spawnBare(objectClass);
                ASSERT_NE(object, nullptr) << what;
                ASSERT_TRUE(survives([&] { form(*object); })) << what << " arguments " << hex(random);
                after(what);
            }
        }
    }

    // An object of the class in the client's world (the first by id), else one of the first class a server makes
    // that is of it, spawned bare; null when there is neither.
    VyrBase* targetIn(HostileGameInput& input, const RuntimeClass& objectClass)
    {
        VyrBase* found = nullptr;
        for (const auto& [uid, object] : client().objects) {
            if (object->getClass()->isKindOf(&objectClass) && (!found || uid < found->objectUID)) {
                found = object;
            }
        }
        for (const RuntimeClass* record : admittedClasses()) {
            if (!found && record->isKindOf(&objectClass)) {
                found = input.spawnBare(*record);
            }
        }
        return found;
    }

    static std::string logText()
    {
        return readFile(std::filesystem::path(wideToUtf8(userDataFolder())) / "ZVKGrimtidedemo.log");
    }

    FatalErrorTrap trap;
    uint32_t state = 1;
};

TEST_F(HostileGame, RandomBytesInEveryFormLeaveTheClientRunning)
{
    auto input = std::make_unique<HostileGameInput>(client());
    for (int round = 0; round < 300; ++round) {
        for (uint8_t form = 0; form < HostileGameInput::kFormsInUse; ++form) {
            const std::vector<uint8_t> bytes = randomInput(form, 5 + nextByte() % 40);
            ASSERT_TRUE(survives([&] { input->deliver(bytes.data(), bytes.size()); })) << "input " << hex(bytes);
        }
        ASSERT_TRUE(survives([&] { frame(); })) << "frame after round " << round;
        // A raw message that spawns a class no server makes makes the client leave the server that sent it (and a
        // hostile server's calls can put its numbering out of step first); a new player then joins.
        if (client().getNodeCount() == 0) {
            EXPECT_EQ(client().quitReason, NetRole::QUIT_DISCONNECTED);
            rejoin();
            input = std::make_unique<HostileGameInput>(client());
        }
    }
    // The client still follows its server: a message the server sends now reaches it.
    EXPECT_EQ(client().getNodeCount(), 1);
    onServer([&] { rootOf(serverRole()).addSystemMessage(u"still here", false); });
    frames(3);
    ASSERT_FALSE(rootOf(client()).systemMessages.empty());
    EXPECT_EQ(rootOf(client()).systemMessages.back(), u"still here");
}

// A host may spawn any registered class by name right after it accepted a player. The client builds only the
// classes a game server makes, each of which stands alone without its neighbours (a session's controller, a
// screen below it); any other class (a screen, a level object, a replicated call) makes it give the game up as
// disconnected, with the reason in its quit text, and drop the host, without a fatal error.
TEST_F(HostileGame, TheClientBuildsOnlyWhatAServerMakesAndLeavesAHostThatSpawnsAnythingElse)
{
    size_t admitted = 0;
    size_t refused = 0;
    auto input = std::make_unique<HostileGameInput>(client());
    for (const RuntimeClass* record : RuntimeClassManager::getInstance()->classArray) {
        if (!record->factory) {
            continue;
        }
        SCOPED_TRACE(wideToUtf8(record->getName()));
        ASSERT_TRUE(survives([&] {
            input->spawnBare(*record);
            frames(2);
        }));
        if (gameroles::hostMaySpawn(*record)) {
            ++admitted;
            EXPECT_EQ(client().quitReason, NetRole::QUIT_NONE) << wideToUtf8(client().getQuitText());
            continue;
        }
        ++refused;
        EXPECT_EQ(client().quitReason, NetRole::QUIT_DISCONNECTED);
        EXPECT_NE(client().getQuitText().find(record->getName() + std::u16string(u", which is not admitted here")),
                  std::u16string::npos)
            << wideToUtf8(client().getQuitText());
        EXPECT_EQ(client().getNodeCount(), 0) << "the host is dropped";
        rejoin();
        input = std::make_unique<HostileGameInput>(client());
    }
    EXPECT_GT(admitted, 100u);
    EXPECT_GT(refused, 100u);
}

// A host may spawn any class a server makes and then send the object any replicated call of the game whose target
// it fits, before anything else gave it its state: with no arguments, with the arguments a new call holds (zero, no
// object, empty texts), with those cut short, and with random ones. Each call is carried out or refused; the client
// reaches no fatal error (nor a crash), and when it gives its game up it says why.
TEST_F(HostileGame, EveryCallOnEveryBareObjectAServerMakesIsCarriedOutOrRefused)
{
    auto input = std::make_unique<HostileGameInput>(client());
    const auto rejoinAfterQuit = [&](const std::string& what) {
        if (client().quitReason != NetRole::QUIT_NONE) {
            EXPECT_FALSE(client().getQuitText().empty()) << what;
            rejoin();
            input = std::make_unique<HostileGameInput>(client());
        }
    };
    // The craft of the tests is no class of the game.
    const std::set<std::u16string> notOfTheGame = {u"TestCraft"};
    for (const RuntimeClass* record : admittedClasses()) {
        if (notOfTheGame.contains(record->getName())) {
            continue;
        }
        sendEveryFittingCall(
            *record, [&]() -> HostileGameInput& { return *input; }, rejoinAfterQuit);
        ASSERT_TRUE(survives([&] { frame(); })) << wideToUtf8(record->getName());
        rejoinAfterQuit(wideToUtf8(record->getName()));
    }
}

// A host may spawn any class a server makes right after it accepted the player, before it sent the game's world (no
// session, no controller), and then send the object any replicated call of the game whose target it fits: with no
// arguments, with the arguments a new call holds (zero, no object, empty texts), with those cut short, and with
// random ones. The client runs none of them: it gives up the game and leaves the host, with the reason (the call's
// arguments do not read, or it comes before the world); it reaches no fatal error (nor a crash).
TEST_F(HostileGame, EveryCallOnEveryBareObjectBeforeTheWorldCameIsRefused)
{
    std::unique_ptr<Client> joining;
    std::unique_ptr<HostileGameInput> input;
    const auto join = [&] {
        input.reset();
        joining = std::make_unique<Client>(NetHost::GAME_LOCAL, u"ZVKGrimtidedemo", 5.05, u"Eve", kSendPeriod);
        gameroles::guardClient(*joining);
        input = std::make_unique<HostileGameInput>(*joining);
    };
    join();
    const auto joinAfterQuit = [&](const std::string& what) {
        if (joining->quitReason != NetRole::QUIT_NONE) {
            EXPECT_NE(joining->getQuitText().find(u" refused: "), std::u16string::npos)
                << what << ": " << wideToUtf8(joining->getQuitText());
            join();
        }
    };
    for (const RuntimeClass* record : admittedClasses()) {
        sendEveryFittingCall(
            *record, [&]() -> HostileGameInput& { return *input; }, joinAfterQuit);
    }
    EXPECT_EQ(joining->root, nullptr);
    input.reset();
    joining.reset();
    frames(2);
    EXPECT_EQ(client().quitReason, NetRole::QUIT_NONE) << "the game this process hosts goes on";
}

// A command of the class sent bare by the host, then given a bare shared path (one without points) by its call.
template <class Command, class Call, class... Rest>
NavCommand* followingBarePath(HostileGameInput& input, Rest... rest)
{
    auto* command = static_cast<Command*>(input.spawnBare(Command::classRecord));
    auto* helper = static_cast<HelperPath*>(input.spawnBare(HelperPath::classRecord));
    Call parameters(command, helper, rest...);
    input.sendCall(parameters, *command);
    return command;
}

// A path command that a host sends without a point (a bare curve, or a bare shared path to follow) and makes a
// navigator's active or previous command has nowhere to fly: it is done at once, and the frames after it run
// without a fatal error, with the client still in the game.
TEST_F(HostileGame, ACommandWhosePathHasNoPointsIsDoneAtOnce)
{
    struct PathlessCommand {
        const char* what;
        std::function<NavCommand*(HostileGameInput&)> make;
    };
    const PathlessCommand commands[] = {
        {"a bare curve",
         [](HostileGameInput& input) { return static_cast<NavCommand*>(input.spawnBare(NavGotoBezier::classRecord)); }},
        {"a bare shared path followed",
         [](HostileGameInput& input) {
             return followingBarePath<NavFollowPath, RPCNavFollowPathSetParameters>(input, 0.5f);
         }},
        {"a bare shared path travelled",
         [](HostileGameInput& input) {
             return followingBarePath<NavFollowPathTurning, RPCNavFollowPathTurningSetParameters>(
                 input, 0.0f, 1.0f, int32_t(InterpolationCurve::Linear), 1.0f, true);
         }},
    };
    HostileGameInput input(client());
    for (const PathlessCommand& c : commands) {
        for (const bool asPrevious : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (asPrevious ? " as the previous command" : " as the active one"));
            ASSERT_TRUE(survives([&] {
                auto* navigator = static_cast<Navigator*>(input.spawnBare(Navigator::classRecord));
                VyrBase* controller = targetIn(input, GameController::classRecord);
                RPCAddChild adopt(controller, navigator);
                input.sendCall(adopt, *controller);
                NavCommand* command = c.make(input);
                if (asPrevious) {
                    RPCNavigatorSetPreviousCommand set(navigator, command);
                    input.sendCall(set, *navigator);
                } else {
                    RPCNavigatorSetActiveCommand set(navigator, command);
                    input.sendCall(set, *navigator);
                }
                frames(3);
                EXPECT_TRUE(command->bDone);
            }));
            EXPECT_EQ(client().quitReason, NetRole::QUIT_NONE) << wideToUtf8(client().getQuitText());
        }
    }
}

// Sends a bare object of the class one point more than a received path may hold segments, then a call that closes
// its path; the segments the path then holds.
template <class Owner, class AddPoint, class ClosePath>
int32_t segmentsGrownBy(HostileGameInput& input)
{
    auto* owner = static_cast<Owner*>(input.spawnBare(Owner::classRecord));
    for (int32_t i = 0; i <= BezierPath::kMaxReceivedSegments + 1; ++i) {
        AddPoint add(owner, V3(float(i % 512), float(i / 512), 0), V3(1, 0, 0));
        input.sendCall(add, *owner);
    }
    ClosePath close(owner);
    input.sendCall(close, *owner);
    return owner->path.segmentCount();
}

// A host that keeps adding points to a path and closing it grows it to as many segments as a received path may
// hold and no further: the calls past that are dropped, and the client stays in the game.
TEST_F(HostileGame, APathGrownByCallsHoldsNoMoreSegmentsThanAReceivedOne)
{
    const std::pair<const char*, std::function<int32_t(HostileGameInput&)>> paths[] = {
        {"a curve", segmentsGrownBy<NavGotoBezier, RPCNavGotoBezierAddPoint, RPCNavGotoBezierClosePath>},
        {"a shared path", segmentsGrownBy<HelperPath, RPCHelperPathAddPoint, RPCHelperPathClosePath>},
    };
    HostileGameInput input(client());
    for (const auto& path : paths) {
        const char* what = path.first;
        int32_t segments = 0;
        ASSERT_TRUE(survives([&] {
            segments = path.second(input);
            frames(2);
        })) << what;
        EXPECT_EQ(segments, BezierPath::kMaxReceivedSegments) << what;
        EXPECT_EQ(client().quitReason, NetRole::QUIT_NONE) << what << ": " << wideToUtf8(client().getQuitText());
    }
}

// While the game runs, a host may send any replicated call with one of its arguments outside what the call declares
// (a kind beyond its enum, an index beyond its table, a float that is not finite, no object where one is needed, a
// text too long), each argument in turn; the target is an object of the client's world where the world has one of
// the call's class, else one the host spawns of the first class a server makes that fits. The client refuses the
// call where it reads it: it leaves that host, its quit text names the call, its target and why, and the frames
// after it run without a fatal error.
TEST_F(HostileGame, EveryCallWithAnArgumentOutsideItsRangeMakesTheClientLeaveTheHost)
{
    auto input = std::make_unique<HostileGameInput>(client());
    std::set<std::u16string> refusedCalls;
    for (const RuntimeClass* callClass : gameCalls()) {
        const size_t arguments = std::unique_ptr<RPC>(callClass->create<RPC>())->argumentCount();
        for (size_t argument = 0; argument < arguments; ++argument) {
            const std::unique_ptr<RPC> call(callClass->create<RPC>());
            if (!call->spoilArgument(argument)) {
                continue;
            }
            const std::string what = wideToUtf8(callClass->getName()) + " argument " + std::to_string(argument);
            // A call on what no server makes (a level object of the editor) finds no object here to run on.
            VyrBase* target = targetIn(*input, *call->targetClass());
            if (!target) {
                continue;
            }
            const std::u16string refusal =
                callClass->getName() + u" on " + target->getClass()->getName() + u" refused: ";
            ASSERT_TRUE(survives([&] {
                input->sendCall(*call, *target);
                frames(3);
            })) << what;
            EXPECT_EQ(client().quitReason, NetRole::QUIT_DISCONNECTED) << what;
            EXPECT_NE(client().getQuitText().find(refusal), std::u16string::npos)
                << what << ": " << wideToUtf8(client().getQuitText());
            EXPECT_EQ(client().getNodeCount(), 0) << what << ": the host is dropped";
            refusedCalls.insert(callClass->getName());
            rejoin();
            input = std::make_unique<HostileGameInput>(client());
        }
    }
    // The calls that once stopped a joining game a tick after they arrived are among them.
    for (const RuntimeClass* named :
         {&RPCNavGotoBezierSetPathStyle::classRecord, &RPCNavCommandSetInfluence::classRecord,
          &RPCNavGotoSetCurveEasing::classRecord}) {
        EXPECT_TRUE(refusedCalls.contains(named->getName())) << wideToUtf8(named->getName());
    }
}

// A value of an object's state that its copy holds outside what the object can use later: the class whose copy
// carries it, and how a newly made object of it comes to hold it.
struct SpoiledCopy {
    const char* what;
    const RuntimeClass& objectClass;
    std::function<void(VyrBase&)> spoil;
};

template <class T>
std::function<void(VyrBase&)> spoiling(const std::function<void(T&)>& set)
{
    return [set](VyrBase& object) { set(static_cast<T&>(object)); };
}

// While the game runs, a host may spawn an object and send its copy with a stored kind, mode or index beyond what
// its later ticks handle, or a float that is not finite. The client refuses the copy where it reads it: it leaves
// that host, its quit text names the copy's class and why, and the frames after it run without a fatal error.
TEST_F(HostileGame, ACopyWithAValueOutsideItsRangeMakesTheClientLeaveTheHost)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const SpoiledCopy cases[] = {
        {"a loop mode past the last", Navigator::classRecord,
         spoiling<Navigator>([](Navigator& n) { n.loopMode = Navigator::kLoopModeCount; })},
        {"a negative loop mode", Navigator::classRecord, spoiling<Navigator>([](Navigator& n) { n.loopMode = -1; })},
        {"an orientation past the last", Navigator::classRecord,
         spoiling<Navigator>([](Navigator& n) { n.orientation = Navigator::ORIENT_BACKWARDS + 1; })},
        {"a path style past the last", NavGotoBezier::classRecord,
         spoiling<NavGotoBezier>([](NavGotoBezier& c) { c.pathStyle = BezierPath::STYLE_MIXED + 1; })},
        {"a helper path's negative style", HelperPath::classRecord,
         spoiling<HelperPath>([](HelperPath& h) { h.mode = -1; })},
        {"an unknown easing curve", NavGoto::classRecord,
         spoiling<NavGoto>([](NavGoto& c) { c.curveEasing = InterpolationCurve(-35); })},
        {"an unknown curve of a turning offset", NavFollowPathTurning::classRecord,
         spoiling<NavFollowPathTurning>(
             [](NavFollowPathTurning& c) { c.offsetAnimator.type = InterpolationCurve(-35); })},
        {"a chicken face past the last", Chicken::classRecord,
         spoiling<Chicken>([](Chicken& c) { c.faceKind = Chicken::kFaceKinds; })},
        {"a chicken turn past the last", Chicken::classRecord,
         spoiling<Chicken>([](Chicken& c) { c.turnMode = Chicken::TURN_FOLLOW_SHIP + 1; })},
        {"a popcorn frame past its sheet", CollectiblePopcorn::classRecord,
         spoiling<CollectiblePopcorn>([](CollectiblePopcorn& p) { p.frameIndex = p.frameCount(); })},
        {"a wave variant past the largest", Wave2GridSpin::classRecord,
         spoiling<Wave2GridSpin>([](Wave2GridSpin& w) { w.variant = Wave::kMostVariant + 1; })},
        {"a negative wave variant", Wave2GridSpin::classRecord,
         spoiling<Wave2GridSpin>([](Wave2GridSpin& w) { w.variant = -1; })},
        {"an ion bullet's speed that is no number", BulletIon::classRecord,
         spoiling<BulletIon>([kNaN](BulletIon& b) { b.speed = kNaN; })},
        {"a circle's infinite damage factor", CollisionCircle::classRecord,
         spoiling<CollisionCircle>(
             [](CollisionCircle& c) { c.damageFactor = std::numeric_limits<float>::infinity(); })},
    };
    for (const SpoiledCopy& c : cases) {
        SCOPED_TRACE(c.what);
        HostileGameInput input(client());
        ASSERT_TRUE(survives([&] {
            input.spawnAsMade(c.objectClass, c.spoil);
            frames(3);
        }));
        EXPECT_EQ(client().quitReason, NetRole::QUIT_DISCONNECTED);
        const std::u16string refusal = u"a copy of " + c.objectClass.getName() + u" refused: ";
        EXPECT_NE(client().getQuitText().find(refusal), std::u16string::npos) << wideToUtf8(client().getQuitText());
        EXPECT_EQ(client().getNodeCount(), 0) << "the host is dropped";
        rejoin();
    }
    // The same copies as the objects hold them are taken, and the game goes on.
    for (const SpoiledCopy& c : cases) {
        HostileGameInput input(client());
        ASSERT_TRUE(survives([&] {
            input.spawnAsMade(c.objectClass);
            frames(2);
        }));
        EXPECT_EQ(client().quitReason, NetRole::QUIT_NONE) << c.what << ": " << wideToUtf8(client().getQuitText());
    }
}

// A host may send, on and on, calls that the world refuses: an add of an ancestor, a removal of what is not a
// child, an add to the player list of what is no player record, a delete and a move of what the world holds. The
// joining game changes nothing of its world, its log does not grow with them, and it plays on.
TEST_F(HostileGame, AHostsRefusedCallsChangeNothingOfTheWorld)
{
    HostileGameInput input(client());
    VyrBase* loose = input.spawnBare(VyrBase::classRecord);
    ASSERT_NE(loose, nullptr);
    const std::vector<RefusedCall> calls = refusedCalls(client(), *loose);
    std::vector<std::pair<VyrBase*, VyrBase*>> parents;
    for (VyrBase* held : heldObjects(client())) {
        parents.emplace_back(held, held->getParent());
    }
    VyrBase* list = rootOf(client()).getPlayerInfoList();
    const int32_t players = list->countChildren();
    const size_t before = logText().size();
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        for (const RefusedCall& c : calls) {
            ASSERT_TRUE(survives([&] { input.sendCall(*c.call, *c.call->target); })) << c.what;
        }
    }
    ASSERT_TRUE(survives([&] { frames(3); }));
    EXPECT_LT(logText().size() - before, 8000u) << kRounds * calls.size() << " refused calls";
    EXPECT_EQ(client().quitReason, NetRole::QUIT_NONE) << wideToUtf8(client().getQuitText());
    for (const auto& [held, parent] : parents) {
        EXPECT_EQ(held->getParent(), parent) << wideToUtf8(held->getClass()->getName());
    }
    EXPECT_EQ(list->countChildren(), players);
    EXPECT_EQ(loose->getParent(), nullptr);
}

// A host may send the copy of an object that names among its children what the world holds outside the object
// tree (the set-aside group, the root): the joining game refuses the copy, as it refuses an add of it, and leaves
// that host; what the world holds stays where it was.
TEST_F(HostileGame, ACopyThatPutsWhatTheWorldHoldsUnderAnotherObjectIsRefused)
{
    const struct {
        const char* what;
        std::function<VyrBase*()> held;
    } cases[] = {
        {"the set-aside group", [&] { return controllerOf(client()).deferredGroup.get(); }},
        {"the root", [&] { return client().root; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HostileGameInput input(client());
        VyrBase* held = c.held();
        VyrBase* other = input.spawnBare(VyrBase::classRecord);
        ASSERT_NE(other, nullptr);
        Packet copy(Packet::KIND_NETWORK, 64);
        uint8_t code = NetRole::COPYOBJ;
        copy.doBits(code, 2);
        uint32_t uid = uint32_t(other->objectUID);
        copy.doPackedUInt(uid);
        bool hasChildren = true;
        copy.doBool(hasChildren);
        VyrBase* end = nullptr;
        copy.doPointer2(held);
        copy.doPointer2(end);
        std::vector<uint8_t> bytes{HostileGameInput::FORM_RAW};
        bytes.insert(bytes.end(), copy.data(), copy.data() + copy.contentLength());
        ASSERT_TRUE(survives([&] {
            input.deliver(bytes.data(), bytes.size());
            frames(3);
        }));
        EXPECT_EQ(held->getParent(), nullptr);
        EXPECT_EQ(other->firstChild, nullptr);
        EXPECT_NE(client().getQuitText().find(u"child refused: the world holds it where it stands"),
                  std::u16string::npos)
            << wideToUtf8(client().getQuitText());
        rejoin();
    }
}

}  // namespace

// A host may send a delete of any object of the client's world. The client refuses one of an object the world holds
// for as long as it stands (the game controller, each of its groups and contexts, the player list, the root), which
// stays registered where it was, also when the host deletes the children of its parent; a delete of any other object
// leaves no pointer to it behind. The client runs on.
TEST_F(HostileGame, ADeleteOfWhatTheWorldHoldsIsRefusedAndNoneLeavesAPointerBehind)
{
    HostileGameInput input(client());
    GameController& controller = controllerOf(client());
    const std::vector<VyrBase*> held = heldObjects(client());
    auto* root = static_cast<ObjectUIDAllocator*>(client().root);
    for (VyrBase* object : held) {
        ASSERT_NE(object, nullptr);
        const int32_t uid = object->objectUID;
        const std::string what = wideToUtf8(object->getClass()->getName()) + " " + std::to_string(uid);
        ObjectUIDAllocator::RPCNetDelete call(root, object);
        ASSERT_TRUE(survives([&] { input.sendCall(call, *root); })) << what;
        ASSERT_TRUE(survives([&] { frames(3); })) << what;
        EXPECT_EQ(client().lookupObject(uid), object) << what;
    }
    // A delete of the children of each (the root's, the controller's, the scene's, a group's) takes away only what
    // the world does not hold.
    for (VyrBase* object : held) {
        const std::string what = wideToUtf8(object->getClass()->getName()) + " " + std::to_string(object->objectUID);
        RPCDeleteChildren call(object);
        ASSERT_TRUE(survives([&] { input.sendCall(call, *object); })) << what;
        ASSERT_TRUE(survives([&] { frames(3); })) << what;
    }
    for (VyrBase* object : held) {
        EXPECT_EQ(client().lookupObject(object->objectUID), object);
    }
    std::vector<int32_t> others;
    for (const auto& [uid, object] : client().objects) {
        if (std::find(held.begin(), held.end(), object) == held.end()) {
            others.push_back(uid);
        }
    }
    for (int32_t uid : others) {
        VyrBase* object = client().lookupObject(uid);
        if (!object) {
            continue;
        }
        const std::string what = wideToUtf8(object->getClass()->getName()) + " " + std::to_string(uid);
        ObjectUIDAllocator::RPCNetDelete call(root, object);
        ASSERT_TRUE(survives([&] { input.sendCall(call, *root); })) << what;
        ASSERT_TRUE(survives([&] { frames(3); })) << what;
        renderFrame();
    }
    EXPECT_EQ(client().quitReason, NetRole::QUIT_NONE);
    EXPECT_EQ(&controllerOf(client()), &controller);
}

// A host may move an object the world holds under one it does not hold and then delete that one: the joining game
// refuses the move (the removal and the add), so that the held object stays where it was and the delete takes
// only what the world does not hold, and no destructor is left trying to delete a child it may not delete.
TEST_F(HostileGame, AMoveOfWhatTheWorldHoldsIsRefusedAndADeleteAboveItNeverSpins)
{
    struct Move {
        const char* what;
        std::function<VyrBase*(GameController&)> held;
    };
    const Move cases[] = {
        {"a screen off the game controller", [](GameController& c) { return c.overlayLayer.get(); }},
        {"the rearmost group off the scene", [](GameController& c) { return c.rearParallaxLayer.get(); }},
    };
    for (const Move& c : cases) {
        SCOPED_TRACE(c.what);
        HostileGameInput input(client());
        auto* root = static_cast<ObjectUIDAllocator*>(client().root);
        VyrBase* held = c.held(controllerOf(client()));
        VyrBase* parent = held->getParent();
        VyrBase* record = static_cast<VyrBase*>(rootOf(client()).getPlayerInfoList()->firstChild);
        ASSERT_NE(record, nullptr);
        const int32_t recordUID = record->objectUID;
        RPCRemoveChild remove(parent, held);
        RPCAddChild add(record, held);
        ObjectUIDAllocator::RPCNetDelete erase(root, record);
        ASSERT_TRUE(survives([&] {
            input.sendCall(remove, *parent);
            input.sendCall(add, *record);
            input.sendCall(erase, *root);
            frames(3);
        }));
        EXPECT_EQ(held->getParent(), parent) << "the held object stays under its parent";
        EXPECT_EQ(client().lookupObject(recordUID), nullptr) << "the record, which holds nothing held, goes";
        EXPECT_EQ(client().quitReason, NetRole::QUIT_NONE) << wideToUtf8(client().getQuitText());
        ASSERT_TRUE(survives([&] { frames(3); }));
        rejoin();
    }
}
