#include "net/NetHost.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Vyr.h"
#include "media/Language.h"
#include "net/NetConnection.h"
#include "net/VyrNetwork.h"
#include "platform/sys/SystemRandom.h"

namespace {

constexpr std::u16string_view kSpecialLabel = u"NetHost::serviceInPacketSpecial";
constexpr std::u16string_view kNormalLabel = u"NetHost::serviceInPacketNormal";
constexpr std::u16string_view kReceiveLabel = u"NetHost::serviceInPacket";
constexpr char16_t kMinVersion[] = u"5.03";
constexpr std::u16string_view kGameMarker = u"ZVK";
// Fragments of our own senders are at most 513 bytes; anything far above that is not a fragment of ours.
constexpr size_t kMaxFragmentBytes = 1024;
constexpr int kMaxNameCandidates = 16;

// Refusal texts: ids in the language store and the English texts.
constexpr int32_t kServerIsFullId = 645;
constexpr int32_t kIncompatibleGameId = 646;
constexpr int32_t kMinVersionClientId = 647;
constexpr int32_t kMinVersionServerId = 648;
constexpr char16_t kServerIsFull[] = u"Server is full.";
constexpr char16_t kIncompatibleGame[] = u"Incompatible game.";
constexpr char16_t kMinVersionClient[] = u"You need at least version %s of the game (you have %.2lf).";
constexpr char16_t kMinVersionServer[] = u"Server must be at least version %s of the game (it's %.2lf).";
// Shown to a player who asked to join a game with another keyword (in English in every language).
constexpr char16_t kKeywordMismatch[] = u"This game is for friends with another keyword.";
// Shown to a player whose address joined too often of late (in English in every language).
constexpr char16_t kJoinsTooOften[] = u"Too many joins from your address: try again in a minute.";

// Room for every field of a sequenced datagram around its fragment.
constexpr size_t kDatagramHeaderBytes = 32;
// Room for the largest control packet: two strings below the string limit and a few words.
constexpr int32_t kControlCapacity = 2 * Packet::BUFFERSIZE + 64;

void writeRaw32(Packet& packet, uint32_t value) { packet.doRaw32(value); }
void writePacked(Packet& packet, uint32_t value) { packet.doPackedUInt(value); }
void writeBit(Packet& packet, bool bit) { packet.doBool(bit); }
void writeFloat(Packet& packet, double value) { packet.doDoubleAsFloat(value); }

// Texts are cut below the string limit at a character boundary.
void writeString(Packet& packet, const std::u16string& text)
{
    std::u16string capped = text;
    while (wideToUtf8(capped).size() >= size_t(Packet::BUFFERSIZE)) {
        capped.pop_back();
    }
    packet.doUString(capped);
}

// A cookie travels as two raw words, the low one first.
void writeCookie(Packet& packet, uint64_t cookie)
{
    writeRaw32(packet, uint32_t(cookie));
    writeRaw32(packet, uint32_t(cookie >> 32));
}

uint64_t readCookie(Packet& packet)
{
    uint32_t low = 0;
    uint32_t high = 0;
    packet.doRaw32(low);
    packet.doRaw32(high);
    return (uint64_t(high) << 32) | low;
}

void startControl(Packet& packet, NetHost::ControlType type)
{
    writeRaw32(packet, NetHost::kControlMagic);
    writeRaw32(packet, type);
}

NetAddress senderOf(const Packet& datagram) { return NetAddress(datagram.addressHost, datagram.portHost); }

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

bool isOurGame(const std::u16string& name) { return name.find(kGameMarker) != std::u16string::npos; }

bool isTooOld(double peerVersion) { return peerVersion + 0.001 < toDouble(kMinVersion); }

} // namespace

NetHost::NetHost(int32_t type, bool server, const std::u16string& game, double protocolVersion,
                 const std::u16string& player)
    : gameType(type),
      gameName(game),
      version(protocolVersion),
      playerName(player),
      bIsServer(server),
      strangerDisconnects(std::u16string(kSpecialLabel), u"DISCONNECT notifies from unknown senders"),
      refusedKeywords(std::u16string(kSpecialLabel), u"refusals of another keyword"),
      fullRefusals(std::u16string(kSpecialLabel), u"refusals of a full game"),
      refusedJoins(std::u16string(kSpecialLabel), u"refusals of too many joins"),
      joinLines(std::u16string(kSpecialLabel), u"joins of players", loglimits::kPassagesOfAKind),
      leaveLines(std::u16string(kSpecialLabel), u"leaves of players", loglimits::kPassagesOfAKind),
      peerLines(
          u"lines of peers' datagrams and messages",
          [](const std::u16string& line) {
              // The count of the limit of all peers' lines is that limit's own line.
              const LogGate own(LogGate::Unbounded{});
              VYR_LOG_AS(kReceiveLabel, u"%s", line);
          },
          loglimits::kPeerLinesOfAHost)
{
    VYR_LOG(u"Creating %s host...", server ? u"SERVER" : u"CLIENT");
}

NetHost::~NetHost()
{
    {
        const LogGate peers = peerGate();
        disconnectAll();
        for (auto& [address, record] : addressRecords) {
            record.finish();
        }
    }
    peerLines.finish();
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

std::u16string NetHost::currentText(int32_t id, const char16_t* english)
{
    const char16_t* translated = vyr && vyr->pLanguage ? vyr->pLanguage->getTextOrEmpty(id) : u"";
    return *translated ? translated : english;
}

double NetHost::now() const { return VyrNetwork::now(); }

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

void NetHost::sendMessage(const Packet& message, Node& node)
{
    sendMessage(std::span<const uint8_t>(message.data(), size_t(message.contentLength())), node);
}

void NetHost::sendToAllNodes(std::span<const uint8_t> message)
{
    for (const auto& node : nodes) {
        sendMessage(message, *node);
    }
}

void NetHost::sendToAllNodes(const Packet& message)
{
    sendToAllNodes(std::span<const uint8_t>(message.data(), size_t(message.contentLength())));
}

void NetHost::sendFragment(std::span<const uint8_t> message, Node& node, size_t offset, size_t length)
{
    VYR_CHECK(connection != nullptr);
    bool more = true;
    if (offset + length >= message.size()) {
        more = false;
        length = message.size() - offset;
    }
    auto datagram = std::make_unique<Packet>(Packet::KIND_NETWORK, int32_t(length + kDatagramHeaderBytes));
    writeRaw32(*datagram, hostUID);
    node.sequenceOut += 1;
    datagram->sequence = node.sequenceOut;
    datagram->bMoreFragments = more;
    datagram->doSequence();
    writePacked(*datagram, uint32_t(node.sequenceIn));
    if (offset == 0) {
        const int32_t missing = node.nextResendRequest();
        if (missing > 0) {
            writeBit(*datagram, false);
            writePacked(*datagram, uint32_t(missing));
        }
    }
    // Writing only reads from the bytes it is given.
    auto* bytes = const_cast<uint8_t*>(message.data() + offset);
    writeBit(*datagram, true);
    writePacked(*datagram, uint32_t(length));
    writeRaw32(*datagram, crcOf(bytes, length));
    if (length > 0) {
        datagram->doBytes(bytes, int32_t(length));
    }

    connection->sendRaw(*datagram, node.address);
    node.outQunacked.push_back(std::move(datagram));
    if (node.outQunacked.size() > size_t(Node::kSequenceWindow)) {
        markBroken(node, u"it acknowledges nothing");
    }
}

void NetHost::sendControl(Packet& packet, const NetAddress& address)
{
    VYR_CHECK(connection != nullptr);
    connection->sendRaw(packet, address);
}

void NetHost::sendConnect(const NetAddress& address)
{
    if (connectAddress != address) {
        connectCookie.reset();
    }
    writeConnect(address, connectCookie);
    connectAddress = address;
}

void NetHost::writeConnect(const NetAddress& address, std::optional<uint64_t> cookie)
{
    Packet packet(Packet::KIND_NETWORK, kControlCapacity);
    startControl(packet, CONNECT);
    writeString(packet, capName(gameName));
    writeFloat(packet, version);
    writeString(packet, capName(playerName));
    if (cookie) {
        writeCookie(packet, *cookie);
        writeCookie(packet, ConnectCookie::keywordProof(joinKeyword, *cookie));
    }
    sendControl(packet, address);
}

void NetHost::sendChallenge(const NetAddress& address, size_t requestBytes)
{
    Packet packet(Packet::KIND_NETWORK, kControlCapacity);
    startControl(packet, CHALLENGE);
    writeCookie(packet, cookies.issue(address, now()));
    if (size_t(packet.contentLength()) <= requestBytes) {
        sendControl(packet, address);
    }
}

void NetHost::sendAccept(Node& node)
{
    Packet packet(Packet::KIND_NETWORK, kControlCapacity);
    startControl(packet, ACCEPT);
    writeString(packet, capName(gameName));
    writeFloat(packet, version);
    writeRaw32(packet, hostUID);
    writeRaw32(packet, node.nodeUID);
    sendControl(packet, node.address);
}

void NetHost::sendRefuse(const NetAddress& address, const std::u16string& text)
{
    Packet packet(Packet::KIND_NETWORK, kControlCapacity);
    startControl(packet, REFUSE);
    writeString(packet, text);
    sendControl(packet, address);
}

void NetHost::sendDisconnect(Node& node)
{
    Packet packet(Packet::KIND_NETWORK, kControlCapacity);
    startControl(packet, DISCONNECT);
    writeRaw32(packet, hostUID);
    sendControl(packet, node.address);
}

// ---- nodes ----

Node* NetHost::createNode(const NetAddress& address, const std::u16string& name)
{
    flushOutgoing();
    auto node = std::make_unique<Node>(drawNodeUID(), address, VyrNetwork::physicalNow());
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
    node->bOwnGame = isOwnGame(address);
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

void NetHost::removeNode(Node* node, bool goodbye)
{
    {
        const LogGate gate = passageLines(leaveLines, node->address);
        if (goodbye) {
            logDisconnectNotify(node->address);
        }
        onDisconnect(*node);
    }
    const NetAddress address = node->address;
    std::erase_if(readyQueue, [node](const auto& m) { return m->node == node; });
    std::erase_if(nodes, [node](const auto& n) { return n.get() == node; });
    // What the address's last peer had held back is summed up as it leaves; its limits stand.
    if (!hasNodeAt(address.getAddress())) {
        recordOf(address).finish();
    }
}

bool NetHost::hasNodeAt(uint32_t address) const
{
    return std::any_of(nodes.begin(), nodes.end(),
                       [address](const auto& n) { return n->address.getAddress() == address; });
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
        // Why a peer is dropped happens once: it passes the limits of the peer's address, not the limit of all peers'
        // lines together.
        const LogGate once = openTo(node.address);
        VYR_LOG(u"WARNING: dropping %s: %s.", node.address.toString(), why);
    }
    node.bBroken = true;
}

void NetHost::dropSilentNodes()
{
    // A peer's silence is measured on the physical clock, stretches in which this engine stood still included. The
    // peers of a game at one machine live in this process and stand still together: a stall of the process (stopped,
    // swapped out, or its window away, which pauses such a game) leaves them silent but not lost to each other.
    const double time = VyrNetwork::physicalNow();
    const bool bSilenceLoses = !isPlayedAtOneMachine(gameType);
    for (;;) {
        const auto silent = std::find_if(nodes.begin(), nodes.end(), [this, time, bSilenceLoses](const auto& n) {
            return (bSilenceLoses && time > n->lastHeard + nodeTimeout) || n->bBroken;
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
    {
        // Every line that what comes in causes is one of the peers', whatever path it takes to the log.
        const LogGate peers = isPlayedAtOneMachine(gameType) ? LogGate(LogGate::Unbounded{}) : peerGate();
        while (Packet* datagram = connection->receive()) {
            serviceInPacket(*datagram);
        }
        while (!readyQueue.empty()) {
            std::unique_ptr<Packet> message = std::move(readyQueue.front());
            readyQueue.pop_front();
            processMessage(*message);
        }
        dropSilentNodes();
        const double time = now();
        for (LogThrottle* lines :
             {&strangerDisconnects, &refusedKeywords, &fullRefusals, &refusedJoins, &joinLines, &leaveLines}) {
            lines->flush(time);
        }
        flushAddressRecords();
    }
    peerLines.flush(now());
}

void NetHost::flushAddressRecords()
{
    const double time = now();
    for (auto entry = addressRecords.begin(); entry != addressRecords.end();) {
        const bool forgotten = entry->second.flush(time) && !hasNodeAt(entry->first);
        entry = forgotten ? addressRecords.erase(entry) : std::next(entry);
    }
}

AddressRecord& NetHost::recordOf(const NetAddress& address)
{
    const uint32_t host = address.getAddress();
    if (const auto found = addressRecords.find(host); found != addressRecords.end()) {
        return found->second;
    }
    if (addressRecords.size() >= loglimits::kAddressRecords) {
        forgetQuietestRecord();
    }
    return addressRecords.try_emplace(host, address.hostToString()).first->second;
}

void NetHost::forgetQuietestRecord()
{
    // The record of an address with a peer stays, so that its peer's limits stand; a host has far fewer peers than
    // records.
    auto quietest = addressRecords.begin();
    for (auto entry = addressRecords.begin(); entry != addressRecords.end(); ++entry) {
        const bool quieter = entry->second.lastActive() < quietest->second.lastActive();
        if (!hasNodeAt(entry->first) && (quieter || hasNodeAt(quietest->first))) {
            quietest = entry;
        }
    }
    const LogGate summaries = peerGate();
    quietest->second.finish();
    addressRecords.erase(quietest);
}

bool NetHost::admitPeerLine(const Node& node, std::u16string_view label, const std::u16string& kind)
{
    bool admitted = false;
    {
        // A summary written as the line is admitted (its window passed) passes the address's limit, not the limit
        // of all peers' lines together.
        const LogGate summaries = peerGate();
        admitted = recordOf(node.address).admitLine(label, kind, now()) && admitsAnyPeerLine();
    }
    if (admitted) {
        LogGate::passNext();
    }
    return admitted;
}

LogGate NetHost::linesOf(const NetAddress& address)
{
    return peerGate([this, address](std::u16string_view label, bool gameLine) {
        const std::u16string_view named = label.empty() ? kReceiveLabel : label;
        const std::u16string kind = (gameLine ? u"game lines of " : u"lines of ") + std::u16string(named);
        return recordOf(address).admitLine(named, kind, now(),
                                           gameLine ? loglimits::kGameLinesOfAKind : loglimits::kLinesOfAKind);
    });
}

bool NetHost::admitsAnyPeerLine() { return peerLines.admit(now()); }

LogGate NetHost::peerGate(LogGate::Admit admit)
{
    // The lines of the game shown pass: they are written only where the game is shown, a client, whose one peer
    // is its host, and they have a limit of their own for that address.
    return LogGate(std::move(admit),
                   [this](std::u16string_view, bool gameLine) { return gameLine || admitsAnyPeerLine(); });
}

LogGate NetHost::openTo(const NetAddress& peer) { return isOwnGame(peer) ? LogGate(LogGate::Unbounded{}) : peerGate(); }

bool NetHost::isOwnGame(const NetAddress& address) const
{
    return isPlayedAtOneMachine(gameType) || VyrNetwork::get().isThisProcess(address);
}

LogGate NetHost::passageLines(LogThrottle& passages, const NetAddress& peer)
{
    if (!bIsServer || isOwnGame(peer) || passages.admit(now())) {
        return openTo(peer);
    }
    return LogGate([](std::u16string_view, bool) { return false; });
}

void NetHost::serviceInPacket(Packet& datagram)
{
    if (datagram.remaining() < 4) {
        return;
    }
    uint32_t first = 0;
    datagram.doRaw32(first);
    if (first == kControlMagic) {
        serviceInPacketSpecial(datagram);
    } else {
        serviceInPacketNormal(datagram, first);
    }
}

void NetHost::serviceInPacketNormal(Packet& datagram, uint32_t senderUID)
{
    const NetAddress sender = senderOf(datagram);
    Node* node = findNode(senderUID, &sender);
    if (!node || node->bBroken) {
        return;
    }
    datagram.node = node;
    datagram.doSequence();
    if (datagram.failed() || datagram.sequence < 0) {
        return;
    }
    // A datagram already taken, or one too far ahead to be held, is ignored.
    if (datagram.sequence <= node->sequenceIn || datagram.sequence - node->sequenceIn > Node::kSequenceWindow) {
        return;
    }
    uint32_t ack = 0;
    datagram.doPackedUInt(ack);
    if (datagram.failed()) {
        return;
    }
    node->ackIn = int32_t(std::min(ack, uint32_t(INT32_MAX)));
    node->acknowledge(node->ackIn, now());

    // Senders write at most one resend request and then one fragment; nothing after that is looked at.
    bool requestSeen = false;
    while (datagram.remaining() > 0) {
        bool tag = false;
        datagram.doBool(tag);
        if (tag) {
            takeFragment(datagram, *node);
            return;
        }
        if (requestSeen) {
            return;
        }
        requestSeen = true;
        connection->getCurrentStats().resendRequests += 1;
        uint32_t missing = 0;
        datagram.doPackedUInt(missing);
        if (datagram.failed()) {
            return;
        }
        answerResendRequest(*node, int32_t(std::min(missing, uint32_t(INT32_MAX))));
    }
}

void NetHost::answerResendRequest(Node& node, int32_t sequence)
{
    Packet* sent = node.findUnacked(sequence);
    if (sent && now() > sent->time + 1.1 * node.ping) {
        connection->sendRaw(*sent, node.address);
        connection->getCurrentStats().resends += 1;
    }
}

void NetHost::takeFragment(Packet& datagram, Node& node)
{
    uint32_t length = 0;
    uint32_t crc = 0;
    datagram.doPackedUInt(length);
    datagram.doRaw32(crc);
    if (datagram.failed() || length > kMaxFragmentBytes) {
        return;
    }
    if (int64_t(length) > datagram.remaining()) {
        return;
    }
    std::unique_ptr<Packet> fragment = datagram.extract(int32_t(length));
    if (fragment->crc32() != crc) {
        if (admitPeerLine(node, kNormalLabel, u"corrupt packet contents")) {
            VYR_LOG_AS(kNormalLabel, u"WARNING: received corrupt packet contents (from=%s, sequence=%d)",
                       senderOf(datagram).toString(), datagram.sequence);
        }
        return;
    }
    if (!node.newIncoming(std::move(fragment), readyQueue, connection->getCurrentStats().outOfOrder,
                          VyrNetwork::physicalNow())) {
        markBroken(node, u"its message is too long");
    }
}

void NetHost::printConsole(std::u16string_view column, std::u16string_view label, const std::u16string& text)
{
    // The console writes its lines to the log: a line the standing gate holds back is not printed either, and one it
    // admits is counted once.
    if (!LogGate::admits(label)) {
        return;
    }
    const LogGate counted(LogGate::Unbounded{});
    if (!vyr || !vyr->printOnConsole(formatString(u"%s %s |   %s", column, label, text))) {
        VYR_LOG_AS(label, u"%s |   %s", column, text);
    }
}

std::u16string_view NetHost::consoleColumn() const { return bIsServer ? u"S      " : u"     C "; }

void NetHost::logConsole(const std::u16string& text) { printConsole(consoleColumn(), kSpecialLabel, text); }

void NetHost::serviceInPacketSpecial(Packet& datagram)
{
    uint32_t type = 0;
    datagram.doRaw32(type);
    if (datagram.failed() || type > CHALLENGE) {
        return;
    }
    const NetAddress sender = senderOf(datagram);
    switch (type) {
    case CONNECT: handleConnect(datagram, sender); break;
    case ACCEPT: handleAccept(datagram, sender); break;
    case REFUSE: handleRefuse(datagram, sender); break;
    case CHALLENGE:
        handleChallenge(datagram, sender);
        break;
    default: handleDisconnect(datagram, sender); break;
    }
}

bool NetHost::readGameAndVersion(Packet& datagram, std::u16string& name, double& peerVersion)
{
    datagram.doUString(name, kMaxNameChars);
    datagram.doDoubleAsFloat(peerVersion);
    return !datagram.failed() && std::isfinite(peerVersion);
}

std::optional<uint64_t> NetHost::echoedCookie(Packet& datagram, const NetAddress& sender)
{
    if (datagram.remaining() < 8) {
        return std::nullopt;
    }
    const uint64_t cookie = readCookie(datagram);
    return cookies.isValid(sender, cookie, now()) ? std::optional(cookie) : std::nullopt;
}

bool NetHost::provesKeyword(Packet& datagram, uint64_t cookie)
{
    return datagram.remaining() >= 8 && readCookie(datagram) == ConnectCookie::keywordProof(joinKeyword, cookie);
}

bool NetHost::readConnect(Packet& datagram, ConnectRequest& request)
{
    if (!readGameAndVersion(datagram, request.game, request.version)) {
        return false;
    }
    datagram.doUString(request.name, kMaxNameChars);
    return !datagram.failed();
}

void NetHost::answerRepeatedConnect(Node& known)
{
    if (admitPeerLine(known, kSpecialLabel, u"repeated connect")) {
        logConsole(formatString(u"%s already exists", known.address.toString()));
    }
    // A peer that has sent nothing in sequence since it was admitted lost its ACCEPT on the way: it gets the same
    // answer again, before its connect time-out runs out. Once it is heard from, repeats are ignored.
    if (known.sequenceIn == 0) {
        sendAccept(known);
    }
}

bool NetHost::joinsTooOften(const NetAddress& sender)
{
    if (isPlayedAtOneMachine(gameType) || recordOf(sender).mayJoin(now(), joinsPerMinute)) {
        return false;
    }
    if (refusedJoins.admit(now())) {
        logConsole(formatString(u"Refusing %s: its address joined %d times in the last minute.", sender.toString(),
                                joinsPerMinute));
    }
    return true;
}

std::optional<std::u16string> NetHost::refusalOf(Packet& datagram, uint64_t cookie, const ConnectRequest& request,
                                                 const NetAddress& sender)
{
    // Those who do not know the keyword learn nothing of the game, not even whether it is full.
    if (!provesKeyword(datagram, cookie)) {
        if (refusedKeywords.admit(now())) {
            logConsole(formatString(u"Refusing %s: its keyword does not match.", sender.toString()));
        }
        return kKeywordMismatch;
    }
    if (joinsTooOften(sender)) {
        return kJoinsTooOften;
    }
    if (isFull()) {
        if (fullRefusals.admit(now())) {
            logConsole(formatString(u"Sending FULL to %s", sender.toString()));
        }
        return currentText(kServerIsFullId, kServerIsFull);
    }
    if (!isOurGame(request.game)) {
        return currentText(kIncompatibleGameId, kIncompatibleGame);
    }
    if (isTooOld(request.version)) {
        return formatString(currentText(kMinVersionClientId, kMinVersionClient), kMinVersion, request.version);
    }
    return std::nullopt;
}

void NetHost::admit(const NetAddress& sender, const std::u16string& name)
{
    // The attempt is reported once it passed every check, so strangers' datagrams cannot fill the log; the lines of
    // remote players' joins are written a few a minute, however many addresses join.
    if (!isPlayedAtOneMachine(gameType)) {
        recordOf(sender).noteJoin(now());
    }
    const LogGate gate = passageLines(joinLines, sender);
    logConsole(formatString(u"New Connect attempt from %s", sender.toString()));
    logConsole(u"Accepting connection...");
    Node* node = createNode(sender, name);
    sendAccept(*node);
    logConsole(u"Done.");
    onConnect(*node);
}

void NetHost::handleConnect(Packet& datagram, const NetAddress& sender)
{
    ConnectRequest request;
    if (!bIsServer || !readConnect(datagram, request)) {
        return;
    }
    // Nothing larger than the challenge goes to an address before it proved that it receives there.
    const std::optional<uint64_t> cookie = echoedCookie(datagram, sender);
    if (!cookie) {
        sendChallenge(sender, size_t(datagram.contentLength()));
    } else if (Node* known = findNodeByAddress(sender)) {
        answerRepeatedConnect(*known);
    } else if (const std::optional<std::u16string> refusal = refusalOf(datagram, *cookie, request, sender)) {
        sendRefuse(sender, *refusal);
    } else {
        admit(sender, request.name);
    }
}

void NetHost::handleChallenge(Packet& datagram, const NetAddress& sender)
{
    if (bIsServer || !answersConnect(sender) || isFull()) {
        return;
    }
    const uint64_t cookie = readCookie(datagram);
    if (datagram.failed()) {
        return;
    }
    connectCookie = cookie;
    writeConnect(sender, cookie);
}

bool NetHost::answersConnect(const NetAddress& sender) const
{
    if (!connectAddress) {
        return false;
    }
    const bool broadcast = (connectAddress->getAddress() & 0xFF) == 0xFF;
    return *connectAddress == sender || (broadcast && connectAddress->getPort() == sender.getPort());
}

void NetHost::handleAccept(Packet& datagram, const NetAddress& sender)
{
    if (bIsServer || !answersConnect(sender)) {
        return;
    }
    if (isFull()) {
        return;
    }
    if (findNodeByAddress(sender)) {
        VYR_LOG_AS(kSpecialLabel, u"%s already exists", sender.toString());
        return;
    }
    std::u16string game;
    double peerVersion = 0;
    if (!readGameAndVersion(datagram, game, peerVersion)) {
        return;
    }
    if (!isOurGame(game)) {
        sendRefuse(sender, currentText(kIncompatibleGameId, kIncompatibleGame));
        return;
    }
    if (isTooOld(peerVersion)) {
        reportRefusal(sender,
                      formatString(currentText(kMinVersionServerId, kMinVersionServer), kMinVersion, peerVersion));
        return;
    }
    uint32_t serverUID = 0;
    uint32_t ownUID = 0;
    datagram.doRaw32(serverUID);
    datagram.doRaw32(ownUID);
    if (datagram.failed() || ownUID == kControlMagic) {
        return;
    }
    logConsole(formatString(u"Connection acccepted by %s", sender.toString()));
    Node* node = createNode(sender, u"ServerPlayer");
    node->nodeUID = serverUID;
    hostUID = ownUID;
    onConnect(*node);
}

void NetHost::handleRefuse(Packet& datagram, const NetAddress& sender)
{
    if (bIsServer || !answersConnect(sender)) {
        return;
    }
    std::u16string text;
    datagram.doUString(text);
    if (datagram.failed()) {
        return;
    }
    reportRefusal(sender, text);
}

void NetHost::reportRefusal(const NetAddress& sender, const std::u16string& text)
{
    // A host may refuse again and again, even once it has accepted: what the role writes of it counts against the
    // host's address like the lines of its messages.
    const LogGate gate = linesOf(sender);
    onFailure(text);
}

void NetHost::handleDisconnect(Packet& datagram, const NetAddress& sender)
{
    Node* node = nullptr;
    if (datagram.remaining() >= 4) {
        uint32_t uid = 0;
        datagram.doRaw32(uid);
        node = findNode(uid, &sender);
    }
    if (node) {
        removeNode(node, true);
    } else if (strangerDisconnects.admit(now())) {
        logDisconnectNotify(sender);
    }
}

void NetHost::logDisconnectNotify(const NetAddress& sender)
{
    VYR_LOG_AS(kSpecialLabel, u"%s: New DISCONNECT notify from %s", bIsServer ? u"SERVER" : u"CLIENT",
               sender.toString());
}

// ---- what roles override ----

void NetHost::onConnect(Node&) {}
void NetHost::onDisconnect(Node&) {}
void NetHost::processMessage(Packet&) {}
void NetHost::onFailure(const std::u16string&) {}
void NetHost::flushOutgoing() {}
