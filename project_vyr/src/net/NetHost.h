#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/LogGate.h"
#include "core/LogLimits.h"
#include "core/LogThrottle.h"
#include "core/Packet.h"
#include "core/StateBase.h"
#include "net/AddressRecord.h"
#include "net/ConnectCookie.h"
#include "net/NetAddress.h"
#include "net/Node.h"

class NetConnection;

// The part of a network role that talks to the other machines: one Node per connected peer, messages cut into numbered,
// CRC-checked fragments, cumulative acknowledgements, resends on request, silent peers of a network game dropped, and
// the CONNECT / ACCEPT / REFUSE / DISCONNECT control packets. Every datagram from outside is bounds-checked; anything
// malformed or unexpected is dropped without a word, never trusted and never fatal. The log lines that any sender can
// cause (a DISCONNECT from a stranger, a refused keyword, a refusal of a full game or of too many joins) are kept to a
// few a minute. So is every line that a remote peer's datagrams and messages cause (a LogGate stands while a message is
// run), for each peer address and kind of line: by address, not by port, so that a peer that comes back from a new port
// starts nothing afresh. The lines of the game shown that its messages cause are kept only past what an ordinary game
// writes; the lines of this program's own game (a game at one machine, a host's own player) are never held back. The
// lines of remote players' joins, and those of their leaves, are kept to a few a minute for all addresses together.
// Over all of these, every line that what comes in causes (the reason a peer is dropped, a repeated CONNECT, the
// summaries of each address's limits among them) is held to one limit for all addresses together, a few score a minute
// and then a line with their number, however many addresses join: what comes in is handled under a gate bound to that
// limit (peerGate). The figures are in loglimits. Like every engine object it carries a timed state machine of its own.
//
// An address joins a network game a few times a minute (joinsPerMinute): beyond that its CONNECT
// is refused before it is admitted, with a line a few times a minute, so an address that joins and leaves on and on
// does not cost the game a world sent each time, while a player whose connection dropped gets back in. A host keeps
// a record of at most loglimits::kAddressRecords addresses; a new address takes the place of the one quiet the
// longest, so that each address's limits stay its own.
//
// A server admits a client only once it has shown that it receives at the address it sends from: a CONNECT
// without a valid cookie is answered with a CHALLENGE carrying one, never larger than the CONNECT, and the client
// repeats its CONNECT with the cookie appended. Until then the server sends a stranger no more bytes than it received,
// over any time, creates no player and sends no game state, so a CONNECT forged from another machine's address
// neither joins a game nor turns the server against that machine. Every such CONNECT is answered, however many come
// from other ports and addresses: a player's own CONNECT always gets its challenge, and no table or budget stands
// between them that forged datagrams could fill or spend.
//
// A game meant for the holders of a keyword is closed at the server itself: the repeated CONNECT carries, after
// the cookie, a proof that the client knows the server's keyword, bound to that cookie, and a server refuses a
// client whose proof does not match its own keyword (an empty keyword is a keyword too).
class NetHost : public StateBase {
public:
    // Game types: one player, two players at one machine, local network, internet, a recorded game played back.
    static constexpr int32_t GAME_LOCAL = 0;
    static constexpr int32_t GAME_TWO_AT_ONE_MACHINE = 1;
    static constexpr int32_t GAME_LOCAL_NETWORK = 2;
    static constexpr int32_t GAME_INTERNET = 3;
    static constexpr int32_t GAME_PLAYBACK = 4;
    static constexpr uint32_t kControlMagic = 0xfefdfcfb;
    static constexpr int kMaxNameChars = 32;
    static constexpr int kFragmentDivisor = 512;

    enum ControlType : uint32_t { CONNECT = 0, ACCEPT = 1, REFUSE = 2, DISCONNECT = 3, CHALLENGE = 4 };

    // Whether games of the type are played at one machine (one player or two), not over a network nor played
    // back from a recording.
    static constexpr bool isPlayedAtOneMachine(int32_t gameType) { return gameType <= GAME_TWO_AT_ONE_MACHINE; }

    NetHost(int32_t gameType, bool bIsServer, const std::u16string& gameName, double version,
            const std::u16string& playerName);
    ~NetHost() override;
    NetHost(const NetHost&) = delete;
    NetHost& operator=(const NetHost&) = delete;

    void setConnection(NetConnection* connection, bool bOwns);
    NetConnection* getConnection() const { return connection; }

    void sendMessage(std::span<const uint8_t> message, Node& node);
    void sendMessage(const Packet& message, Node& node);
    void sendToAllNodes(std::span<const uint8_t> message);
    void sendToAllNodes(const Packet& message);
    // One receive pass: datagrams, then ready messages, then silent peers.
    void serviceIncoming();

    void sendConnect(const NetAddress& address);
    void sendAccept(Node& node);
    void sendRefuse(const NetAddress& address, const std::u16string& text);
    void sendDisconnect(Node& node);

    Node* createNode(const NetAddress& address, const std::u16string& name);
    // A node with that UID and, when an address is given, the same address and port.
    Node* findNode(uint32_t uid, const NetAddress* address);
    Node* findNodeByAddress(const NetAddress& address);
    Node* findNodeByUID(uint32_t uid);
    int getNodeCount() const;
    bool isFull() const { return getNodeCount() >= maxNodes; }
    bool isServer() const { return bIsServer; }
    bool isClient() const { return !bIsServer; }
    // This host's column on the debug console.
    std::u16string_view consoleColumn() const;
    const std::vector<std::unique_ptr<Node>>& getNodes() const { return nodes; }
    size_t readyQueueLength() const { return readyQueue.size(); }

    // A node UID from the system's random source, never the control-packet marker.
    static uint32_t drawNodeUID();
    // Message bytes per fragment for a message of n bytes.
    static size_t fragmentSize(size_t n) { return n / (n / kFragmentDivisor + 1) + 1; }

    // Whether a line about what the peer sent may be written now: a few a minute for each peer address and kind of
    // line, then one line, under the label, with the number of the rest ("... and N more <kind> from <address> ...").
    // Inside a LogGate of the peer's, the line admitted passes the gate uncounted.
    bool admitPeerLine(const Node& node, std::u16string_view label, const std::u16string& kind);
    // Keeps every line written while it stands to the limit of the address, a kind for each label: a few a minute,
    // the lines of the game shown (LogGate::GameLines) as many as a game writes.
    LogGate linesOf(const NetAddress& address);
    // Whether a peer at the address plays in this program's own game: every peer of a game at one machine, and a
    // socket of this process.
    bool isOwnGame(const NetAddress& address) const;

    // A line on the debug console in its "column label |   text" form; logged under the label when there is no
    // console. Nothing is printed when the standing LogGate holds the line back.
    static void printConsole(std::u16string_view column, std::u16string_view label, const std::u16string& text);

    virtual void onConnect(Node& node);
    virtual void onDisconnect(Node& node);
    // A complete message from a peer: outside bytes, in read mode; its node field is the sender's Node.
    virtual void processMessage(Packet& message);
    virtual void onFailure(const std::u16string& text);
    virtual void flushOutgoing();
    virtual void serviceInPacket(Packet& datagram);

    uint32_t hostUID = 0;
    int32_t gameType = GAME_LOCAL;
    int32_t maxNodes = 0;
    double nodeTimeout = 5.0;
    std::u16string gameName;
    double version = 0;
    std::u16string playerName;
    // The keyword of the game: a server admits only clients that prove they know it; a client proves its own.
    std::u16string joinKeyword;
    // Joins of a network game an address may make in a minute.
    int32_t joinsPerMinute = loglimits::kJoinsPerAddress;

protected:
    // The current language's text of an id, or the English text when the engine has no language store.
    static std::u16string currentText(int32_t id, const char16_t* english);
    void serviceInPacketNormal(Packet& datagram, uint32_t senderUID);
    void serviceInPacketSpecial(Packet& datagram);
    void disconnectAll();
    // onDisconnect, then the node's ready messages and the node itself are deleted; `goodbye` when the peer said it
    // leaves (its DISCONNECT is logged with the lines of the leave).
    void removeNode(Node* node, bool goodbye = false);

private:
    void sendFragment(std::span<const uint8_t> message, Node& node, size_t offset, size_t length);
    void sendControl(Packet& packet, const NetAddress& address);
    void answerResendRequest(Node& node, int32_t sequence);
    void takeFragment(Packet& datagram, Node& node);
    // CONNECT, with the cookie the server handed out when there is one.
    void writeConnect(const NetAddress& address, std::optional<uint64_t> cookie);
    // A CHALLENGE to the sender, unless it would be larger than the `requestBytes` the sender sent.
    void sendChallenge(const NetAddress& address, size_t requestBytes);
    // The cookie the rest of a CONNECT carries, when it is one this server made for the sender.
    std::optional<uint64_t> echoedCookie(Packet& datagram, const NetAddress& sender);
    // Whether the CONNECT's proof (after the cookie) shows that the sender knows this server's keyword.
    bool provesKeyword(Packet& datagram, uint64_t cookie);
    // What a CONNECT asks for, after its marker and type.
    struct ConnectRequest {
        std::u16string game;
        double version = 0;
        std::u16string name;
    };
    // Reads the game, version and player name of a CONNECT: false (and the datagram dropped) when malformed.
    bool readConnect(Packet& datagram, ConnectRequest& request);
    // A CONNECT from a peer already admitted: one that has not been heard from since lost its ACCEPT and gets it
    // again; from any other it is ignored.
    void answerRepeatedConnect(Node& known);
    // Why a client that proved its address is refused (reading its keyword proof), or nothing when it is admitted.
    std::optional<std::u16string> refusalOf(Packet& datagram, uint64_t cookie, const ConnectRequest& request,
                                            const NetAddress& sender);
    // Makes the client's node, accepts it and tells the role.
    void admit(const NetAddress& sender, const std::u16string& name);
    void handleConnect(Packet& datagram, const NetAddress& sender);
    void handleChallenge(Packet& datagram, const NetAddress& sender);
    void handleAccept(Packet& datagram, const NetAddress& sender);
    // Whether the sender is the server this client asked to connect: the address it asked, or, when it asked a
    // broadcast address (host part all ones) to find a host on the local network, any host at that port.
    bool answersConnect(const NetAddress& sender) const;
    void handleRefuse(Packet& datagram, const NetAddress& sender);
    // onFailure, its lines kept to the limit of the sender's address.
    void reportRefusal(const NetAddress& sender, const std::u16string& text);
    void handleDisconnect(Packet& datagram, const NetAddress& sender);
    void logDisconnectNotify(const NetAddress& sender);
    // Lets the lines of a remote player's join or leave through while `passages` admits one more (a few a minute,
    // all addresses together), else holds them back; the lines of this program's own players pass.
    LogGate passageLines(LogThrottle& passages, const NetAddress& peer);
    // Reads the game name and version of CONNECT or ACCEPT: false (and the datagram dropped) when malformed or
    // when the version is not a finite number.
    bool readGameAndVersion(Packet& datagram, std::u16string& name, double& peerVersion);
    void markBroken(Node& node, const char16_t* why);
    void logConsole(const std::u16string& text);
    void dropSilentNodes();
    // The record of the address; a new one takes the place of the record quiet the longest once
    // loglimits::kAddressRecords are kept.
    AddressRecord& recordOf(const NetAddress& address);
    // Sums up and forgets the record quiet the longest of an address without a node.
    void forgetQuietestRecord();
    // Whether a line a remote peer caused, which its address's limit admitted, is written: a few score a minute for
    // all addresses together; then one line counts the rest.
    bool admitsAnyPeerLine();
    // A gate (`admit`, or none that lets every line through) bound to that limit: every line written while it stands
    // is held to it, whatever gates stand inside, but those of this program's own game and the lines of the game
    // shown.
    LogGate peerGate(LogGate::Admit admit = nullptr);
    // Lets every line through: within the limit of all peers' lines, or past it for a peer of this program's own
    // game.
    LogGate openTo(const NetAddress& peer);
    // Sums up what each address held back in a window that passed, and forgets the records that keep nothing of an
    // address without a node.
    void flushAddressRecords();
    bool hasNodeAt(uint32_t address) const;
    // Whether the sender (known to receive at its address) joined as often as an address may in a minute; then the
    // refusal is logged, a few lines a minute.
    bool joinsTooOften(const NetAddress& sender);
    double now() const;

    NetConnection* connection = nullptr;
    bool bOwnsConnection = false;
    bool bIsServer = false;
    std::vector<std::unique_ptr<Node>> nodes;
    PacketQueue readyQueue;
    // Where this host's last CONNECT went: only that address may ACCEPT or REFUSE it.
    std::optional<NetAddress> connectAddress;
    // The cookie a server last handed this host for it: the CONNECTs repeated once a second echo it, so that a lost
    // ACCEPT or a lost echo costs one repeat, not a new challenge each time.
    std::optional<uint64_t> connectCookie;
    ConnectCookie cookies;
    // Lines that anyone can cause by sending datagrams, kept to a few a minute each.
    LogThrottle strangerDisconnects;
    LogThrottle refusedKeywords;
    LogThrottle fullRefusals;
    LogThrottle refusedJoins;
    // The lines of remote players' joins and leaves, all addresses together.
    LogThrottle joinLines;
    LogThrottle leaveLines;
    // The lines of remote peers, all addresses together.
    LogThrottle peerLines;
    // What each peer address did lately, by address (host order); at most loglimits::kAddressRecords.
    std::map<uint32_t, AddressRecord> addressRecords;
};
