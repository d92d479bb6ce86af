#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/LogThrottle.h"
#include "net/AddressRateLimiter.h"
#include "net/ConnectCookie.h"
#include "net/SourceRateLimiter.h"
#include "online/MasterServerDatagram.h"

// The master server's rules, apart from its socket: it registers the machines that send heartbeats, answers a
// registration with an acceptance or an error, matches a machine that waits with a host that has room (or with
// another waiting machine, the one that waited longer then hosts) and tells both, and forgets machines whose
// heartbeats stop. Time is given by the caller, so the rules run the same on a fake clock.
//
// It is open to the internet: every datagram passes the reader's checks before anything is used, the tables are
// bounded, and every drop is counted by its reason and logged as one key=value line.
//
// A registration proves its return address first: the first heartbeat of a registration is answered with a
// challenge (a keyed digest of the address, port and time, kept nowhere), and only a heartbeat that echoes it
// registers, so no one registers or matches machines in another address's name.
//
// What the server sends an address and port that has not registered is at most one challenge or error for each
// datagram from there, never larger than that datagram: so however datagrams are forged, an address is sent no more
// bytes than were sent in its name, over any time, and answering every datagram costs no table and no budget that
// datagrams of other ports or addresses could spend. A game's heartbeat from its own address and port is therefore
// always answered, whatever else arrives. A datagram that proves more is held to a rate chosen by what it proves: a
// registration's heartbeats and unregister (from its address and port, with its session id, which only that game
// knows) count against the registration's rate; a heartbeat that echoes a cookie made for its address and port, and
// so registers, against the rate of new registrations from its address, shared among its ports (AddressRateLimiter).
// Only a machine that receives at an address can echo its cookies, so forged datagrams spend neither rate; another
// machine behind a game's address spends only its ports' parts of the address's rate, and a game that asks again
// after a time-out takes the address's second rate.
//
// No few sources can lock others out: one address holds at most `maxPerAddress` registrations and one /24 at most
// `maxPerSubnet`; a new registration at a full share takes the place of the share's least valued one. Valued most there
// is a host that players reached, then a registration heard from within the last interval and a half (a game sends a
// heartbeat every interval), then one that did not take the place of a session of its port less than an interval old,
// and among equals the older session: so a flood of ever-new sessions from a game's address or its /24 gives up its
// own, and a game that keeps its heartbeats stays, unless the share is full of older registrations whose sources keep
// them alive. When the table is full, the least valued sixteenth of it is forgotten at once, so a newcomer always finds
// room: first the registrations of the addresses that hold the most, so that a flood from many addresses within their
// shares pays with its own entries. Among those, valued most are hosts that players matched with did reach, where an
// arrival counts for one host of an address pair at a time, so that machines that host each other earn little; below
// them, valued least are machines heard from only once (a host matched with a player that has yet to arrive counts as
// heard from again), then those never matched, then those heard from longest ago: a running game outlasts any number of
// registrations that only send heartbeats. A new session from the same address and port keeps the standing of the old
// one, but not its age. An unregister must carry the registration's session id.
//
// Matching costs no pass over the table: the machines that wait and the hosts that report room are indexed by
// what must be equal for two machines to meet (version, friends flag, keyword), each oldest first, and a waiting
// machine looks only among its own kind.
//
// Registrations, matches, unregisters and forgotten machines are logged at most five lines a minute each, then
// one line with the number of the rest; the minute's counters count them all.
//
// No host takes more players than it has room for: its room is what it reports (at most the game's real
// player limit) less the players it was matched with that have not shown in its count yet. A player that its
// heartbeats still do not show two intervals after the match (it closed its game, lost its network) no longer
// counts against it, so an honest host gets that place back; and whatever a host reports, it is offered no more
// than the game's player limit in any one heartbeat interval. A host that invents room (or invents arrivals)
// thus takes a few players an interval, not every player.
class MasterServer {
public:
    struct Settings {
        std::u16string gameName = u"ZVKGrimtidedemo";
        double minimumVersion = 5.05;
        double heartbeatInterval = 20.0;
        // Heartbeat intervals without news after which a machine is forgotten.
        double forgetAfterIntervals = 3.0;
        // Heartbeat intervals after a match in which a player not yet shown in its host's count still takes a
        // place of that host's room.
        double awaitArrivalIntervals = 2.0;
        size_t maxMachines = 4096;
        size_t maxPerAddress = 8;
        size_t maxPerSubnet = 32;
        size_t maxSources = 16384;
        // The rate of each registration's datagrams, and of each address's new registrations; the ports of an
        // address that ask again after its rate turned them away take twice that more (AddressRateLimiter).
        double ratePerSecond = 8.0;
        double rateBurst = 16.0;
        // A port's part of its address's new registrations.
        double portRatePerSecond = 0.5;
        double portRateBurst = 4.0;
    };
    struct Outgoing {
        uint32_t address;
        uint16_t port;
        std::vector<uint8_t> bytes;
    };
    using LogSink = std::function<void(const std::string&)>;
    static constexpr size_t kLargestDatagram = 2048;
    // What a program receives datagrams into: one byte more than any datagram taken, so that one the system
    // cut to fit is still seen as too large and dropped rather than read cut.
    static constexpr size_t kReceiveBufferBytes = kLargestDatagram + 1;

    MasterServer(const Settings& settings, LogSink log);

    // Handles one datagram from the address (host order) received at the time; the replies to send.
    std::vector<Outgoing> receive(const uint8_t* bytes, size_t length, uint32_t address, uint16_t port, double now);
    // Forgets the machines whose heartbeats stopped.
    void expire(double now);
    // One line with every counter.
    void logCounters(double now);

    size_t machineCount() const { return machines.size(); }
    uint64_t dropped(const std::string& reason) const;

private:
    // A player matched with a host: when, and from which address.
    struct Awaited {
        double matched;
        uint32_t joiner;
    };
    // The index a machine is in: none, the waiting machines or the hosts that report room.
    enum class Pool { none, waiting, hosts };
    struct Machine {
        uint32_t address;
        uint16_t port;
        MasterServerDatagram::Heartbeat heartbeat;
        double lastSeen;
        uint64_t order;
        bool matched = false;
        uint32_t heartbeats = 1;
        // The players matched with this host that have not shown in the count it reports, oldest first.
        std::vector<Awaited> awaited{};
        // The addresses of players that did arrive, each of an address pair that no other host holds.
        std::vector<uint32_t> reachedFrom{};
        // When players were matched with this host within the last heartbeat interval.
        std::vector<double> offered{};
        Pool pool = Pool::none;
        // When this session registered, and whether it took the place of a session at its address and port that
        // had been registered for less than an interval (its source registers ever-new sessions).
        double registeredAt = 0;
        bool churned = false;
    };
    using Key = uint64_t;
    static Key keyOf(uint32_t address, uint16_t port) { return (uint64_t(address) << 16) | port; }
    // Whether `a` is worth less than `b` when the table must make room (the class comment).
    static bool lessValued(const Machine& a, const Machine& b)
    {
        return std::tuple(!a.reachedFrom.empty(), a.heartbeats > 1 || !a.awaited.empty(), a.matched, a.lastSeen) <
               std::tuple(!b.reachedFrom.empty(), b.heartbeats > 1 || !b.awaited.empty(), b.matched, b.lastSeen);
    }
    // What must be equal for two machines to meet, apart from their places.
    using MatchKind = std::tuple<double, bool, std::u16string>;
    // Machines of one kind in a pool, oldest first.
    using Queue = std::set<std::pair<uint64_t, Machine*>>;
    struct Queues {
        Queue waiting;
        Queue hosts;
    };
    static MatchKind kindOf(const Machine& machine);
    // The players a host's reports leave room for, less those it awaits.
    static int32_t reportedRoom(const Machine& machine);
    // The players the machine can still be offered at the time.
    int32_t roomOf(const Machine& machine, double now) const;
    // Puts the machine in the pool its state calls for, or takes it out of its pool.
    void index(Machine& machine);
    void unindex(Machine& machine);
    // Takes the rise of a host's reported count as the arrival of players it awaited, and stops awaiting those
    // matched too long ago.
    void settleArrivals(Machine& machine, int32_t reportedBefore, double now);
    // Gives the host the standing of an arrival from the joiner's address, unless another host holds that pair.
    void credit(Machine& host, uint32_t joiner);
    // A new registration at the key, in place of the old session there if any; its standing passes on.
    Machine& registerMachine(std::map<Key, Machine>::iterator old, Key key,
                             const MasterServerDatagram::Heartbeat& heartbeat, uint32_t address, uint16_t port,
                             double now);
    // Takes the machine out of the table, its index and the address pairs it holds.
    std::map<Key, Machine>::iterator forget(std::map<Key, Machine>::iterator which);
    // What a datagram proves of its sender: that it is a registration's game (the registration's address, port and
    // session id), that it receives at its address and port (it echoes a cookie made for them), or nothing.
    enum class Proof { registration, cookie, none };
    Proof proofOf(const MasterServerDatagram::Request& request, uint32_t address, uint16_t port, double now) const;
    // Takes one token of the rate the proof chooses (the class comment; a datagram that proves nothing spends
    // none); false when the datagram must be dropped.
    bool withinRate(Proof proof, uint32_t address, uint16_t port, double now);
    // Answers with a cookie for the address and port, which a heartbeat must echo to register.
    void challenge(uint32_t address, uint16_t port, double now, size_t requestLength, std::vector<Outgoing>& out);

    void onUnregister(uint32_t sessionId, uint32_t address, uint16_t port, double now);
    // Frees a place for a new registration from the address (Settings::maxPerAddress and the class comment).
    void makeRoom(uint32_t address, double now);
    // Whether `a` is worth less than `b` when a share must make room (the class comment).
    bool lessValuedInShare(const Machine& a, const Machine& b, double now) const;
    // Forgets the least valued registration of the sources under the mask when they hold `share` or more.
    bool yieldShare(uint32_t address, uint32_t mask, size_t share, const char* reason, double now);
    // Forgets the least valued `count` registrations of the whole table.
    void evictLeastValued(size_t count, double now);
    void evict(std::map<Key, Machine>::iterator which, const char* reason, double now);
    // Counts the event under "<counterPrefix><reason>"; the first ones and then powers of two are logged.
    void tally(const char* event, const char* counterPrefix, const std::string& reason, uint32_t address, uint16_t port,
               double now);
    // `echoesCookie`: the heartbeat carries a cookie made for its address and port.
    void onHeartbeat(const MasterServerDatagram::Heartbeat& heartbeat, bool echoesCookie, uint32_t address,
                     uint16_t port, double now, size_t requestLength, std::vector<Outgoing>& out);
    // Why the heartbeat is refused, or empty.
    std::u16string refusal(const MasterServerDatagram::Heartbeat& heartbeat) const;
    void match(Machine& waiting, double now, std::vector<Outgoing>& out);
    Machine* bestPartner(const Machine& waiting, bool hosts, double now);
    void sendMatch(const Machine& to, const Machine& peer, bool hostLocally, std::vector<Outgoing>& out);
    // Queues the reply unless it would amplify: larger than the request and for an address not registered; false
    // when it is withheld.
    bool reply(MasterServerDatagram::Reply& reply, uint32_t address, uint16_t port, size_t requestLength,
               std::vector<Outgoing>& out);
    void drop(const std::string& reason, uint32_t address, uint16_t port, double now);
    void log(double now, const std::string& fields);
    // Logs the line of the event unless its throttle holds it back, and counts the event.
    void logEvent(LogThrottle& throttle, const char* counter, double now, const std::function<std::string()>& fields);
    // Where a throttle's line about the lines it held back goes.
    LogThrottle::Writer heldLinesWriter();

    Settings settings;
    LogSink sink;
    // The rates of registrations by their key, and of new registrations by address and port.
    SourceRateLimiter sessionLimiter;
    AddressRateLimiter registrationLimiter;
    std::map<Key, Machine> machines;
    std::map<MatchKind, Queues> queues;
    // The address pairs (lower address in the high half) whose arrivals a host holds.
    std::set<uint64_t> creditedPairs;
    std::map<std::string, uint64_t> counters;
    uint64_t registrations = 0;
    ConnectCookie cookies;
    LogThrottle registerLines;
    LogThrottle matchLines;
    LogThrottle unregisterLines;
    LogThrottle forgetLines;
};
