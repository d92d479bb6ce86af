#include "net/NetHost.h"

#include <zlib.h>

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "net/Datagram.h"
#include "net/DatagramReader.h"
#include "net/NetConnection.h"
#include "net/VyrNetwork.h"
#include "platform/sys/SystemRandom.h"

namespace {

constexpr std::u16string_view kSpecialLabel = u"NetHost::serviceInPacketSpecial";
constexpr std::u16string_view kNormalLabel = u"NetHost::serviceInPacketNormal";
constexpr char16_t kMinVersion[] = u"5.03";
constexpr std::u16string_view kGameMarker = u"ZVK";
// Fragments of our own senders are at most 513 bytes; anything far above that is not a fragment of ours.
constexpr size_t kMaxFragmentBytes = 1024;
constexpr int kMaxNameCandidates = 16;

// Texts of the current language (ids 645 to 648).
constexpr char16_t kServerIsFull[] = u"Server is full.";
constexpr char16_t kIncompatibleGame[] = u"Incompatible game.";
constexpr char16_t kMinVersionClient[] = u"You need at least version %s of the game (you have %.2lf).";
constexpr char16_t kMinVersionServer[] = u"Server must be at least version %s of the game (it's %.2lf).";

uint32_t crcOf(const uint8_t* bytes, size_t n)
{
    return uint32_t(crc32(crc32(0L, Z_NULL, 0), bytes, uInt(n)));
}

// A name of at most 32 units, never ending in half a surrogate pair.
std::u16string capName(const std::u16string& name)
{
    std::u16string capped = name.substr(0, NetHost::kMaxNameChars);
    if (!capped.empty() && capped.back() >= 0xD800 && capped.back() <= 0xDBFF) {
        capped.pop_back();
    }
    return capped;
}

} // namespace

NetHost::NetHost(int32_t type, bool server, const std::u16string& game, double protocolVersion,
                 const std::u16string& player)
    : gameType(type), gameName(game), version(protocolVersion), playerName(player), bIsServer(server)
{
    VYR_LOG(u"Creating %s host...", server ? u"SERVER" : u"CLIENT");
}

NetHost::~NetHost()
{
    disconnectAll();
    if (bOwnsConnection) {
        delete connection;
    }
}

void NetHost::setConnection(NetConnection* newConnection, bool bOwns)
{
    if (bOwnsConnection && connection != newConnection) {
        delete connection;
    }
    connection = newConnection;
    bOwnsConnection = bOwns;
}

double NetHost::now() const { return VyrNetwork::get().now(); }

uint32_t NetHost::drawNodeUID()
{
    uint32_t uid = 0;
    do {
        uid = systemRandom32();
    } while (uid == kControlMagic);
    return uid;
}

// ---- sending ----

void NetHost::sendMessage(std::span<const uint8_t> message, Node& node)
{
    const size_t n = message.size();
    const size_t f = fragmentSize(n);
    size_t offset = 0;
    do {
        sendFragment(message, node, offset, f);
        offset += f;
    } while (offset < n);
}

void NetHost::sendToAllNodes(std::span<const uint8_t> message)
{
    for (const auto& node : nodes) {
        sendMessage(message, *node);
    }
}

void NetHost::sendFragment(std::span<const uint8_t> message, Node& node, size_t offset, size_t length)
{
    VYR_CHECK(connection != nullptr);
    bool more = true;
    if (offset + length >= message.size()) {
        more = false;
        length = message.size() - offset;
    }
    builder.reset();
    builder.writeRaw32(hostUID);
    node.sequenceOut += 1;
    builder.writePackedUInt(uint32_t(node.sequenceOut));
    builder.writeBit(more);
    builder.writePackedUInt(uint32_t(node.sequenceIn));
    if (offset == 0) {
        const int32_t missing = node.nextResendRequest();
        if (missing > 0) {
            builder.writeBit(false);
            builder.writePackedUInt(uint32_t(missing));
        }
    }
    const uint8_t* bytes = message.data() + offset;
    builder.writeBit(true);
    builder.writePackedUInt(uint32_t(length));
    builder.writeRaw32(crcOf(bytes, length));
    builder.writeBytes(bytes, length);

    connection->sendRaw(builder.bytes().data(), builder.size(), node.address);
    node.outQunacked.push_back(SentDatagram{node.sequenceOut, more, now(), builder.bytes()});
    if (node.outQunacked.size() > size_t(Node::kSequenceWindow)) {
        markBroken(node, u"it acknowledges nothing");
    }
}

void NetHost::startControl(ControlType type)
{
    builder.reset();
    builder.writeRaw32(kControlMagic);
    builder.writeRaw32(type);
}

void NetHost::sendControl(const NetAddress& address)
{
    VYR_CHECK(connection != nullptr);
    connection->sendRaw(builder.bytes().data(), builder.size(), address);
}

void NetHost::sendConnect(const NetAddress& address)
{
    startControl(CONNECT);
    builder.writeString(capName(gameName));
    builder.writeFloat(float(version));
    builder.writeString(capName(playerName));
    sendControl(address);
    connectAddress = address;
}

void NetHost::sendAccept(Node& node)
{
    startControl(ACCEPT);
    builder.writeString(capName(gameName));
    builder.writeFloat(float(version));
    builder.writeRaw32(hostUID);
    builder.writeRaw32(node.nodeUID);
    sendControl(node.address);
}

void NetHost::sendRefuse(const NetAddress& address, const std::u16string& text)
{
    startControl(REFUSE);
    builder.writeString(text);
    sendControl(address);
}

void NetHost::sendDisconnect(Node& node)
{
    startControl(DISCONNECT);
    builder.writeRaw32(hostUID);
    sendControl(node.address);
}

// ---- nodes ----

Node* NetHost::createNode(const NetAddress& address, const std::u16string& name)
{
    flushOutgoing();
    auto node = std::make_unique<Node>(drawNodeUID(), address, now());
    const std::u16string base = name.empty() ? std::u16string(u"Anonymous") : name;
    std::u16string candidate = base;
    for (int i = 1; i < kMaxNameCandidates; ++i) {
        const bool taken = std::any_of(nodes.begin(), nodes.end(),
                                       [&candidate](const auto& n) { return n->playerName == candidate; });
        if (!taken) {
            break;
        }
        candidate = base + formatString(u"-%d", i);
    }
    node->playerName = candidate;
    nodes.push_back(std::move(node));
    return nodes.back().get();
}

Node* NetHost::findNode(uint32_t uid, const NetAddress* address)
{
    for (const auto& node : nodes) {
        if (node->nodeUID == uid && (!address || node->address == *address)) {
            return node.get();
        }
    }
    return nullptr;
}

Node* NetHost::findNodeByAddress(const NetAddress& address)
{
    for (const auto& node : nodes) {
        if (node->address == address) {
            return node.get();
        }
    }
    return nullptr;
}

Node* NetHost::findNodeByUID(uint32_t uid) { return findNode(uid, nullptr); }

int NetHost::getNodeCount() const { return gameType == GAME_PLAYBACK ? 1 : int(nodes.size()); }

void NetHost::removeNode(Node* node)
{
    onDisconnect(*node);
    std::erase_if(readyQueue, [node](const NetMessage& m) { return m.sender == node; });
    std::erase_if(nodes, [node](const auto& n) { return n.get() == node; });
}

void NetHost::disconnectAll()
{
    while (!nodes.empty()) {
        Node* node = nodes.front().get();
        if (connection) {
            sendDisconnect(*node);
        }
        removeNode(node);
    }
}

void NetHost::markBroken(Node& node, const char16_t* why)
{
    if (!node.bBroken) {
        VYR_LOG(u"WARNING: dropping %s: %s.", node.address.toString(), why);
    }
    node.bBroken = true;
}

void NetHost::dropSilentNodes()
{
    const double time = now();
    for (;;) {
        const auto silent = std::find_if(nodes.begin(), nodes.end(), [this, time](const auto& n) {
            return time > n->lastHeard + nodeTimeout || n->bBroken;
        });
        if (silent == nodes.end()) {
            return;
        }
        removeNode(silent->get());
    }
}

// ---- receiving ----

void NetHost::serviceIncoming()
{
    if (!connection) {
        return;
    }
    while (const Datagram* datagram = connection->receive()) {
        serviceInPacket(*datagram);
    }
    while (!readyQueue.empty()) {
        NetMessage message = std::move(readyQueue.front());
        readyQueue.pop_front();
        processMessage(message);
    }
    dropSilentNodes();
}

void NetHost::serviceInPacket(const Datagram& datagram)
{
    DatagramReader reader(datagram.bytes(), datagram.size);
    uint32_t first = 0;
    if (!reader.readRaw32(first)) {
        return;
    }
    if (first == kControlMagic) {
        serviceInPacketSpecial(datagram, reader);
    } else {
        serviceInPacketNormal(datagram, reader, first);
    }
}

void NetHost::dropMalformed(const Datagram& datagram, const char16_t* what)
{
    VYR_LOG_AS(u"NetHost::serviceInPacket", u"WARNING: dropped malformed %s from %s", what,
               datagram.sender.toString());
}

void NetHost::serviceInPacketNormal(const Datagram& datagram, DatagramReader& reader, uint32_t senderUID)
{
    Node* node = findNode(senderUID, &datagram.sender);
    if (!node || node->bBroken) {
        return;
    }
    int32_t sequence = 0;
    bool more = false;
    if (!reader.readPackedInt31(sequence) || !reader.readBit(more)) {
        dropMalformed(datagram, u"datagram");
        return;
    }
    if (sequence <= node->sequenceIn) {
        return;
    }
    if (sequence - node->sequenceIn > Node::kSequenceWindow) {
        VYR_LOG_AS(kNormalLabel, u"WARNING: sequence %d from %s is outside the window", sequence,
                   datagram.sender.toString());
        return;
    }
    int32_t ack = 0;
    if (!reader.readPackedInt31(ack)) {
        dropMalformed(datagram, u"datagram");
        return;
    }
    node->ackIn = ack;
    node->acknowledge(ack, now());

    // Senders write at most one resend request and then one fragment; nothing after that is looked at.
    bool requestSeen = false;
    while (reader.remaining() > 0) {
        bool tag = false;
        if (!reader.readBit(tag)) {
            break;
        }
        if (tag) {
            takeFragment(datagram, reader, *node, sequence, more);
            return;
        }
        if (requestSeen) {
            return;
        }
        requestSeen = true;
        connection->getCurrentStats().resendRequests += 1;
        int32_t missing = 0;
        if (!reader.readPackedInt31(missing)) {
            dropMalformed(datagram, u"resend request");
            return;
        }
        answerResendRequest(*node, missing);
    }
}

void NetHost::answerResendRequest(Node& node, int32_t sequence)
{
    SentDatagram* sent = node.findUnacked(sequence);
    const double time = now();
    if (sent && time > sent->sendTime + 1.1 * node.ping) {
        connection->sendRaw(sent->bytes.data(), sent->bytes.size(), node.address);
        sent->sendTime = time;
        connection->getCurrentStats().resends += 1;
    }
}

void NetHost::takeFragment(const Datagram& datagram, DatagramReader& reader, Node& node, int32_t sequence, bool more)
{
    int32_t length = 0;
    uint32_t crc = 0;
    if (!reader.readPackedInt31(length) || !reader.readRaw32(crc) || size_t(length) > kMaxFragmentBytes) {
        dropMalformed(datagram, u"fragment");
        return;
    }
    if (size_t(length) > reader.remaining()) {
        return;
    }
    const uint8_t* bytes = reader.readBytes(size_t(length));
    if (crcOf(bytes, size_t(length)) != crc) {
        VYR_LOG_AS(kNormalLabel, u"WARNING: received corrupt packet contents (from=%s, sequence=%d)",
                   datagram.sender.toString(), sequence);
        return;
    }
    NetMessage fragment;
    fragment.sender = &node;
    fragment.address = datagram.sender;
    fragment.sequence = sequence;
    fragment.time = datagram.time;
    fragment.more = more;
    fragment.data.assign(bytes, bytes + length);
    if (!node.newIncoming(std::move(fragment), readyQueue, connection->getCurrentStats().outOfOrder, now())) {
        markBroken(node, u"its message is too long");
    }
}

void NetHost::logConsole(const std::u16string& text)
{
    VYR_LOG_AS(kSpecialLabel, u"%s |   %s", bIsServer ? u"S      " : u"     C ", text);
}

void NetHost::serviceInPacketSpecial(const Datagram& datagram, DatagramReader& reader)
{
    uint32_t type = 0;
    if (!reader.readRaw32(type) || type > DISCONNECT) {
        return;
    }
    switch (type) {
    case CONNECT: handleConnect(datagram, reader); break;
    case ACCEPT: handleAccept(datagram, reader); break;
    case REFUSE: handleRefuse(datagram, reader); break;
    default: handleDisconnect(datagram, reader); break;
    }
}

bool NetHost::readGameName(const Datagram& datagram, DatagramReader& reader, bool& compatible)
{
    std::u16string name;
    if (!reader.readString(name, kMaxNameChars)) {
        dropMalformed(datagram, u"control packet");
        return false;
    }
    compatible = name.find(kGameMarker) != std::u16string::npos;
    return true;
}

bool NetHost::readVersion(const Datagram& datagram, DatagramReader& reader, double& peerVersion, bool& tooOld)
{
    float value = 0;
    if (!reader.readFloat(value)) {
        dropMalformed(datagram, u"control packet");
        return false;
    }
    peerVersion = value;
    // Written so that a version that is not a number counts as too old.
    tooOld = !(peerVersion + 0.001 >= toDouble(kMinVersion));
    return true;
}

void NetHost::handleConnect(const Datagram& datagram, DatagramReader& reader)
{
    if (!bIsServer) {
        return;
    }
    const NetAddress& sender = datagram.sender;
    logConsole(formatString(u"New Connect attempt from %s", sender.toString()));
    if (findNodeByAddress(sender)) {
        logConsole(formatString(u"%s already exists", sender.toString()));
        return;
    }
    if (isFull()) {
        logConsole(formatString(u"Sending FULL to %s", sender.toString()));
        sendRefuse(sender, kServerIsFull);
        return;
    }
    bool compatible = false;
    if (!readGameName(datagram, reader, compatible)) {
        return;
    }
    if (!compatible) {
        sendRefuse(sender, kIncompatibleGame);
        return;
    }
    double peerVersion = 0;
    bool tooOld = false;
    if (!readVersion(datagram, reader, peerVersion, tooOld)) {
        return;
    }
    if (tooOld) {
        sendRefuse(sender, formatString(kMinVersionClient, kMinVersion, peerVersion));
        return;
    }
    std::u16string name;
    if (!reader.readString(name, kMaxNameChars)) {
        dropMalformed(datagram, u"control packet");
        return;
    }
    logConsole(u"Accepting connection...");
    Node* node = createNode(sender, name);
    sendAccept(*node);
    logConsole(u"Done.");
    onConnect(*node);
}

void NetHost::handleAccept(const Datagram& datagram, DatagramReader& reader)
{
    const NetAddress& sender = datagram.sender;
    if (bIsServer || !connectAddress || !(*connectAddress == sender)) {
        return;
    }
    logConsole(formatString(u"Connection acccepted by %s", sender.toString()));
    if (isFull()) {
        return;
    }
    if (findNodeByAddress(sender)) {
        VYR_LOG_AS(kSpecialLabel, u"%s already exists", sender.toString());
        return;
    }
    bool compatible = false;
    if (!readGameName(datagram, reader, compatible)) {
        return;
    }
    if (!compatible) {
        sendRefuse(sender, kIncompatibleGame);
        return;
    }
    double peerVersion = 0;
    bool tooOld = false;
    if (!readVersion(datagram, reader, peerVersion, tooOld)) {
        return;
    }
    if (tooOld) {
        onRefused(formatString(kMinVersionServer, kMinVersion, peerVersion));
        return;
    }
    uint32_t serverUID = 0;
    uint32_t ownUID = 0;
    if (!reader.readRaw32(serverUID) || !reader.readRaw32(ownUID) || ownUID == kControlMagic) {
        dropMalformed(datagram, u"control packet");
        return;
    }
    Node* node = createNode(sender, u"ServerPlayer");
    node->nodeUID = serverUID;
    hostUID = ownUID;
    onConnect(*node);
}

void NetHost::handleRefuse(const Datagram& datagram, DatagramReader& reader)
{
    if (bIsServer || !connectAddress || !(*connectAddress == datagram.sender)) {
        return;
    }
    std::u16string text;
    if (!reader.readString(text, -1)) {
        dropMalformed(datagram, u"control packet");
        return;
    }
    onRefused(text);
}

void NetHost::handleDisconnect(const Datagram& datagram, DatagramReader& reader)
{
    VYR_LOG_AS(kSpecialLabel, u"%s: New DISCONNECT notify from %s", bIsServer ? u"SERVER" : u"CLIENT",
               datagram.sender.toString());
    uint32_t uid = 0;
    if (reader.remaining() < 4 || !reader.readRaw32(uid)) {
        return;
    }
    if (Node* node = findNode(uid, &datagram.sender)) {
        removeNode(node);
    }
}

// ---- what roles override ----

void NetHost::onConnect(Node&) {}
void NetHost::onDisconnect(Node&) {}
void NetHost::processMessage(NetMessage&) {}
void NetHost::onRefused(const std::u16string&) {}
void NetHost::flushOutgoing() {}
