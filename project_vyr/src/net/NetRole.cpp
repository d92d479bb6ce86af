#include "net/NetRole.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/ObjectLink.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "core/RuntimeClassManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/Language.h"
#include "net/NetConnection.h"
#include "net/NetPlayback.h"
#include "net/NetRecording.h"
#include "net/ObjectUIDAllocator.h"
#include "net/RPC.h"
#include "net/RootObject.h"

NetRole* NetRole::current = nullptr;

void NetRole::setCurrent(NetRole* role)
{
    current = role;
    ObjectDirectory::current = role;
}

namespace {

// A fatal error's lines (the error, the statement, the function...) as one line of the log.
std::u16string onOneLine(std::u16string text)
{
    std::replace(text.begin(), text.end(), u'\n', u' ');
    return text;
}

// The first id a role hands out differs between runs, in 2..257.
int32_t firstObjectUID() { return int32_t(localRandom() % 256) + 2; }

// Makes a role current for a scope and restores the one before.
class CurrentRole {
public:
    explicit CurrentRole(NetRole* role) : previous(NetRole::getCurrent()) { NetRole::setCurrent(role); }
    ~CurrentRole() { NetRole::setCurrent(previous); }
    CurrentRole(const CurrentRole&) = delete;
    CurrentRole& operator=(const CurrentRole&) = delete;

private:
    NetRole* previous;
};

bool samePath(const std::u16string& a, const std::u16string& b)
{
    std::error_code error;
    const auto pathA = std::filesystem::weakly_canonical(wideToUtf8(a), error);
    const auto pathB = std::filesystem::weakly_canonical(wideToUtf8(b), error);
    return pathA == pathB;
}
}

NetRole::NetRole(int32_t type, bool server, const std::u16string& game, double protocolVersion,
                 const std::u16string& player, double period)
    : NetHost(type, server, game, protocolVersion, player), nextObjectUID(firstObjectUID()), sendPeriod(period)
{
    RuntimeClassManager::getInstance()->buildClassArray();
    VYR_CHECK(RuntimeClassManager::getInstance()->classArray.size() < RPCCOUNT);
    setCurrent(this);
}

NetRole::NetRole(bool server) : NetRole(GAME_LOCAL, server, u"", 0, u"", 0) {}

NetRole::~NetRole()
{
    recording.reset();
    for (auto& [uid, object] : objects) {
        object->objectUID = -1;
    }
    if (current == this) {
        setCurrent(nullptr);
    }
}

void NetRole::endRole()
{
    CurrentRole scope(this);
    disconnectAll();
    deleteWorld();
}

void NetRole::deleteWorld()
{
    // An object may delete another top-level one as it goes (the root deletes the overlay it shows, which has no
    // parent): each is watched through a link, which its deletion clears, so none is deleted twice.
    std::deque<ObjectLink> topLevel;
    for (auto& [uid, object] : objects) {
        object->objectUID = -1;
        if (!object->getParent()) {
            topLevel.emplace_back(nullptr).set(object);
        }
    }
    objects.clear();
    root = nullptr;
    for (const ObjectLink& link : topLevel) {
        delete link.get();
    }
}

void NetRole::clearOutgoing()
{
    // The buffer is kept: a message goes out every send period, and a new one would be cleared whole each time.
    if (outgoing) {
        outgoing->rewindToWrite();
    }
}

Packet& NetRole::getOutgoing()
{
    if (!outgoing) {
        outgoing = std::make_unique<Packet>(Packet::KIND_NETWORK, int32_t(Node::kMaxMessageBytes));
    }
    return *outgoing;
}

void NetRole::registerObject(VyrBase* o, int32_t uid)
{
    VYR_CHECK(!o->isValidUID());
    if (uid <= 0) {
        uid = nextObjectUID++;
        // A client whose server named objects, or set the numbering, ahead of it is out of step: the ids taken
        // are passed over rather than registered twice.
        while (isClient() && objects.contains(uid)) {
            uid = nextObjectUID++;
        }
    }
    VYR_CHECK(!objects.contains(uid));
    if (uid == 1) {
        VYR_CHECK(root == NULL);
        root = o;
    }
    o->objectUID = uid;
    objects[uid] = o;
    if (bAnnounceSpawns && isServer() && !bExecutesOnClient) {
        writeSpawn(getOutgoing(), SPAWNOBJ, o);
    }
}

void NetRole::unregisterObject(VyrBase* o)
{
    if (!o) {
        return;
    }
    VYR_CHECK(o->isValidUID());
    objects.erase(o->objectUID);
    if (root == o) {
        root = nullptr;
    }
    o->objectUID = -1;
}

VyrBase* NetRole::lookupObject(int32_t uid) const
{
    auto it = objects.find(uid);
    return it == objects.end() ? nullptr : it->second;
}

VyrBase* NetRole::findObject(int32_t uid) const
{
    VyrBase* object = lookupObject(uid);
    if (!object) {
        VYR_FATAL(u"Could not find object ID %d", uid);
    }
    return object;
}

ObjectUIDAllocator* NetRole::getAllocator() const { return dynamic_cast<ObjectUIDAllocator*>(root); }

void NetRole::netDelete(VyrBase* object)
{
    ObjectUIDAllocator* allocator = getAllocator();
    VYR_CHECK(allocator != nullptr);
    allocator->netDelete(object);
}

bool NetRole::keepsInPlace(const VyrBase& child, const VyrBase& parent) const
{
    const ObjectUIDAllocator* allocator = getAllocator();
    return allocator && allocator->keepsInPlace(child, parent);
}

void NetRole::countWritten(const Packet& packet, int32_t from, uint8_t code, const RuntimeClass* written)
{
    const int32_t bytes = packet.tell() - from;
    writtenBytes.byCommand[code] += bytes;
    if (written->index >= 0 && size_t(written->index) < RPCCOUNT) {
        writtenBytes.byClass[size_t(written->index)] += bytes;
    }
}

void NetRole::writeSpawn(Packet& packet, uint8_t code, VyrBase* object)
{
    const int32_t from = packet.tell();
    packet.doBits(code, 2);
    const RuntimeClass* objectClass = object->getClass();
    packet.doClassID(objectClass);
    uint32_t uid = uint32_t(object->objectUID);
    packet.doPackedUInt(uid);
    countWritten(packet, from, code, objectClass);
    if (getConnection()) {
        ++getConnection()->getCurrentStats().commandCounts[code];
    }
}

void NetRole::queueRPC(RPC& call, void*)
{
    Packet& message = getOutgoing();
    const int32_t from = message.tell();
    uint8_t command = COMMAND_RPC;
    message.doBits(command, 2);
    const RuntimeClass* callClass = call.getClass();
    message.doClassID(callClass);
    call.doArgs(message);
    countWritten(message, from, COMMAND_RPC, call.target ? call.target->getClass() : callClass);
    if (callClass->index >= 0 && size_t(callClass->index) < RPCCOUNT) {
        ++rpcCounts[size_t(callClass->index)];
    }
    if (getConnection()) {
        ++getConnection()->getCurrentStats().commandCounts[COMMAND_RPC];
    }
}

void NetRole::writeFullState(Packet* packet)
{
    Packet& out = packet ? *packet : getOutgoing();
    std::vector<int32_t> uids;
    uids.reserve(objects.size());
    for (const auto& [uid, object] : objects) {
        uids.push_back(uid);
    }
    std::sort(uids.begin(), uids.end());
    for (int32_t uid : uids) {
        writeSpawn(out, SPAWNNAMED, objects[uid]);
    }
    for (int32_t uid : uids) {
        const int32_t from = out.tell();
        uint8_t code = COPYOBJ;
        out.doBits(code, 2);
        uint32_t packed = uint32_t(uid);
        out.doPackedUInt(packed);
        objects[uid]->netReplicate(out);
        countWritten(out, from, COPYOBJ, objects[uid]->getClass());
        if (getConnection()) {
            ++getConnection()->getCurrentStats().commandCounts[COPYOBJ];
        }
    }
}

bool NetRole::refuse(Packet& message, const std::u16string& why, bool disconnect)
{
    // A message dropped while its sender plays on goes without a word; a peer dropped for one is told in the log.
    return disconnect ? dropMessage(message, why, true, true) : false;
}

bool NetRole::dropMessage(Packet& message, const std::u16string& why, bool disconnect, bool always)
{
    Node* sender = static_cast<Node*>(message.node);
    // The line that says why a peer is dropped or why this role leaves its game happens once each: it passes the
    // limits of the sender's address, though not the limit of all peers' lines together. The others are written a
    // few a minute for the sender's address.
    if (sender && !always && !admitPeerLine(*sender, VYR_LABEL, u"dropped messages")) {
        return false;
    }
    {
        std::optional<LogGate> once;
        if (!sender || always) {
            once.emplace(nullptr);
        }
        VYR_LOG(u"Dropped a message from %s: %s.", sender ? sender->address.toString() : std::u16string(u"a peer"),
                why);
    }
    if (disconnect && sender) {
        sender->bBroken = true;
    }
    return false;
}

bool NetRole::abandonWorld(Packet& message, const std::u16string& why, bool dropSource)
{
    dropMessage(message, why, dropSource, dropSource || failureText.empty());
    if (failureText.empty()) {
        failureText = why;
    }
    quitReason = QUIT_DISCONNECTED;
    return false;
}

void NetRole::processMessage(Packet& message)
{
    // A peer dropped for breaking the rules is not heard any more, even in the messages that came with it.
    if (const auto* sender = static_cast<const Node*>(message.node); sender && sender->bBroken) {
        return;
    }
    record(message);
    CurrentRole scope(this);
    // Every line a remote peer's message causes counts against its sender's address; the lines of this program's
    // own game pass.
    auto* sender = static_cast<const Node*>(message.node);
    const LogGate gate = sender && !sender->bOwnGame ? linesOf(sender->address) : LogGate(LogGate::Unbounded{});
    while (message.remaining() > 0) {
        uint8_t code = 0;
        message.doBits(code, 2);
        if (message.failed() || !processCommand(message, code)) {
            return;
        }
    }
}

bool NetRole::processCommand(Packet& message, uint8_t code)
{
    if (isServer() && code != COMMAND_RPC) {
        return refuse(message, u"a client may only make calls", true);
    }
    switch (code) {
    case SPAWNOBJ:
        return receiveSpawn(message, false);
    case SPAWNNAMED:
        return receiveSpawn(message, true);
    case COPYOBJ:
        return receiveCopy(message);
    default:
        return receiveRPC(message);
    }
}

bool NetRole::receiveSpawn(Packet& message, bool named)
{
    const RuntimeClass* objectClass = nullptr;
    message.doClassID(objectClass);
    uint32_t uid = 0;
    message.doPackedUInt(uid);
    if (message.failed()) {
        return refuse(message, message.errorText(), false);
    }
    if (uid == 0 || uid > uint32_t(INT32_MAX) || objects.contains(int32_t(uid)) || (uid == 1 && root)) {
        return refuse(message, formatString(u"a spawn with the id %u, which is taken or invalid", uid), false);
    }
    if (admitsClass && !admitsClass(*objectClass)) {
        return abandonWorld(message, formatString(u"a spawn of %s, which is not admitted here", objectClass->getName()),
                            true);
    }
    if (!named && int32_t(uid) != nextObjectUID) {
        return abandonWorld(message, formatString(u"Object %s ID should be %d, but is %d.", objectClass->getName(),
                                                  int32_t(uid), nextObjectUID));
    }
    VyrBase* object = objectClass->create<VyrBase>();
    if (!object) {
        return refuse(message, formatString(u"a spawn of %s, which is no object", objectClass->getName()), false);
    }
    registerObject(object, named ? int32_t(uid) : 0);
    return true;
}

bool NetRole::receiveCopy(Packet& message)
{
    uint32_t uid = 0;
    message.doPackedUInt(uid);
    VyrBase* object = message.failed() || uid > uint32_t(INT32_MAX) ? nullptr : lookupObject(int32_t(uid));
    if (!object) {
        return refuse(message, formatString(u"a copy of the unknown object %u", uid), false);
    }
    object->netReplicate(message);
    if (message.failed()) {
        // A copy that does not read (a value outside its range, a float that is not finite, a neighbour of another
        // class) has set part of the object's state, and the rest would leave its later ticks with what they cannot
        // use: a host that sends one is no game this role follows.
        return refuseRead(message, formatString(u"a copy of %s", object->getClass()->getName()));
    }
    object->netPostReplicate();
    return true;
}

bool NetRole::senderMayCall(const Packet& message, const RPC& call) const
{
    const auto* rootObject = dynamic_cast<const RootObject*>(root);
    const uint32_t owner = rootObject ? rootObject->ownerOf(call.target) : 0;
    const Node* sender = static_cast<const Node*>(message.node);
    return owner == 0 || (sender && sender->nodeUID == owner);
}

bool NetRole::receiveRPC(Packet& message)
{
    const RuntimeClass* callClass = nullptr;
    message.doClassID(callClass);
    std::unique_ptr<RPC> call(callClass ? callClass->create<RPC>() : nullptr);
    if (!call) {
        message.fail(u"not a replicated call");
    } else {
        call->doArgs(message);
    }
    // A target that does not read may be one this side deleted while the call was on its way: only the call is
    // dropped. Arguments that do not read are the sender's fault.
    if (message.failed() && call && call->target) {
        return refuseArguments(message, *call);
    }
    if (message.failed()) {
        return refuse(message, message.errorText(), isServer() && !call);
    }
    if (!call->target) {
        return refuse(message, u"a call without a target", false);
    }
    if (isServer() && !(call->clientMayCall && call->executesOnServer)) {
        return refuse(message, formatString(u"%s may not come from a client", callClass->getName()), true);
    }
    if (isServer() && !senderMayCall(message, *call)) {
        return refuse(message, formatString(u"%s on an object of another player", callClass->getName()), true);
    }
    if (!isServer() && !call->executesOnClient) {
        return refuse(message, formatString(u"%s does not run on clients", callClass->getName()), false);
    }
    if (const std::u16string why = refusesCall ? refusesCall(*call) : std::u16string(); !why.empty()) {
        return abandonWorld(message,
                            formatString(u"%s on %s refused: %s", callClass->getName(),
                                         call->target->getClass()->getName(), why),
                            true);
    }
    return runReceivedCall(message, *call);
}

bool NetRole::refuseArguments(Packet& message, const RPC& call)
{
    // A call whose arguments do not read as the call declares them (a value outside its range, an object of another
    // class) would leave its target with what its later ticks cannot use: a client sends no such call, and a host
    // that does is no game this role follows.
    return refuseRead(message, call.target ? formatString(u"%s on %s", call.getClass()->getName(),
                                                          call.target->getClass()->getName())
                                           : call.getClass()->getName());
}

bool NetRole::refuseRead(Packet& message, const std::u16string& what)
{
    const std::u16string why = formatString(u"%s refused: %s", what, message.errorText());
    return isServer() ? refuse(message, why, true) : abandonWorld(message, why, true);
}

bool NetRole::runReceivedCall(Packet& message, RPC& call)
{
    // A received call whose body reaches a fatal error cannot be carried out on its target as it stands (the target
    // lacks what the body needs, as one its host spawned and never gave its state): its source is not the game this
    // role follows, so the role gives that game up, not the program.
    try {
        const FatalErrorTrap trap;
        call.executeLocally();
    } catch (const FatalError& error) {
        return abandonWorld(message,
                            formatString(u"%s on %s failed: %s", call.getClass()->getName(),
                                         call.target->getClass()->getName(), onOneLine(error.message)),
                            true);
    }
    return true;
}

void NetRole::flushOutgoing()
{
    if (outgoing && outgoing->contentLength() > 0) {
        sendToAllNodes(*outgoing);
    }
    clearOutgoing();
}

void NetRole::lateNetPass()
{
    CurrentRole scope(this);
    for (auto& [uid, object] : objects) {
        object->netPostReplicateLate();
    }
}

NetRole::Counters NetRole::readCounters()
{
    if (!vyr) {
        return {};
    }
    return {vyr->renderablesVisible, vyr->renderablesTotal, vyr->vertices,       vyr->vbufferWrites,
            vyr->updateVisuals,      vyr->matrixInversions, vyr->collisionChecks};
}

namespace {
NetRole::Counters difference(const NetRole::Counters& after, const NetRole::Counters& before)
{
    NetRole::Counters out{};
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = after[i] - before[i];
    }
    return out;
}
}

void NetRole::tick(double, double)
{
    const Counters before = readCounters();
    setCurrent(this);
    // The role measures its own step, the debug keys' scaling included, whatever step its screen takes.
    const double dt = vyr ? vyr->getFrameDuration() : 0;
    lastDt = dt;
    bNetworkFrame = false;
    time += dt;
    if (time >= nextSendTime) {
        ++networkFrame;
        bNetworkFrame = true;
        if (sendPeriod <= 0 || time > nextSendTime + 100 * sendPeriod) {
            nextSendTime = time + sendPeriod;
        } else {
            while (nextSendTime <= time) {
                nextSendTime += sendPeriod;
            }
        }
        if (netPlayback) {
            playNextRecord();
        } else if (getConnection()) {
            serviceIncoming();
        }
    }
    if (root) {
        root->tick(time, dt);
    }
    if (bNetworkFrame) {
        // Sent even when empty: it carries the acknowledgements and keeps the peers from falling silent.
        if (getConnection()) {
            sendToAllNodes(getOutgoing());
        }
        clearOutgoing();
        rpcCountsPrevious = rpcCounts;
        rpcCounts.fill(0);
    }
    setCurrent(nullptr);
    tickCounters = difference(readCounters(), before);
}

void NetRole::render()
{
    const Counters before = readCounters();
    setCurrent(this);
    if (root) {
        root->render();
    }
    setCurrent(nullptr);
    renderCounters = difference(readCounters(), before);
}

void NetRole::startRecording(const std::u16string& path)
{
    recording.reset();
    if (netPlayback && samePath(path, playbackPath)) {
        return;
    }
    recording = std::make_unique<NetRecording>(path);
    recordingPath = path;
    recording->writePlaybackHeader(hostUID, sendPeriod, random);
    CurrentRole scope(this);
    Packet world(Packet::KIND_NETWORK, int32_t(Node::kMaxMessageBytes));
    writeFullState(&world);
    world.time = VyrNetwork::now();
    recording->writePlaybackRecord(world);
}

void NetRole::record(const Packet& message)
{
    if (recording && !recording->hasRoomFor(message)) {
        startRecording(recordingPath);
    }
    if (recording) {
        recording->writePlaybackRecord(message);
    }
}

void NetRole::stopRecording() { recording.reset(); }

void NetRole::startPlayback(const std::u16string& path)
{
    VYR_CHECK(netPlayback == NULL);
    if (recording && samePath(path, recordingPath)) {
        recording.reset();
    }
    playbackPath = path;
    netPlayback = std::make_unique<NetPlayback>(path);
    netPlayback->playbackHeader(hostUID, sendPeriod, random);
}

void NetRole::playNextRecord()
{
    if (std::unique_ptr<Packet> message = netPlayback->nextPacket()) {
        processMessage(*message);
    }
    if (netPlayback->bFinished) {
        quitReason = QUIT_PLAYBACK_FINISHED;
    }
}

void NetRole::drawStatistics(double x, double y, double z, double lineHeight,
                             const NetStatisticsPage::TextSink& drawText) const
{
    NetStatisticsPage::draw(*this, x, y, z, lineHeight, drawText);
}

std::u16string NetRole::getQuitText() const
{
    // Text ids of the current language, with the English texts for an engine without one.
    struct QuitText {
        int32_t reason;
        int32_t id;
        const char16_t* english;
    };
    static constexpr QuitText kTexts[] = {{QUIT_USER, 652, u"User requested exit."},
                                          {QUIT_DISCONNECTED, 651, u"Disconnected from server."},
                                          {QUIT_GAME_OVER, 653, u"Game over."},
                                          {QUIT_PLAYBACK_FINISHED, 654, u"Playback finished."},
                                          {QUIT_EMERGENCY, 655, u"Emergency exit requested."},
                                          {-1, 656, u"Quit for an unknown reason."}};
    const QuitText* entry = &kTexts[std::size(kTexts) - 1];
    for (const QuitText& text : kTexts) {
        if (text.reason == quitReason) {
            entry = &text;
        }
    }
    const std::u16string text = currentText(entry->id, entry->english);
    return failureText.empty() ? text : text + u" " + failureText;
}
