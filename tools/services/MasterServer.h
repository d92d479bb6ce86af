#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "SourceRateLimiter.h"
#include "net/ConnectCookie.h"
#include "online/MasterServerDatagram.h"

// The master server's rules, apart from its socket: it registers the machines that send heartbeats, answers a
// registration with an acceptance or an error, matches a machine that waits with a host that has room (or with
// another waiting machine, the one that waited longer then hosts) and tells both, and forgets machines whose
// heartbeats stop. Time is given by the caller, so the rules run the same on a fake clock.
//
// It is open to the internet: every datagram passes the per-source rate limit and the reader's checks before
// anything is used, the tables are bounded, and a reply larger than what asked for it goes only to a registered
// address. Every drop is counted by its reason and logged as one key=value line.
//
// A registration proves its return address first: the first heartbeat of a registration is answered with a
// challenge (a keyed digest of the address, port and time, kept nowhere), and only a heartbeat that echoes it
// registers, so no one registers or matches machines in another address's name.
//
// No few sources can lock others out: one address holds at most `maxPerAddress` registrations and one /24 at
// most `maxPerSubnet`; a source at its share gives up its own least valued registration for a new one. When the
// table is full, the least valued sixteenth of it is forgotten at once, so a newcomer always finds room. Valued
// most are hosts that players matched with did reach; below them, valued least are machines heard from only
// once, then those never matched, then those heard from longest ago: a running game outlasts any number of
// registrations that only send heartbeats. An unregister must carry the registration's session id.
//
// No host takes more players than it has room for: its room is what it reports (at most the game's real
// player limit) less the players it was matched with that have not shown in its count, whether they are on
// their way or never came; a host that invents room is offered a few players once, not every player.
class MasterServer {
public:
    struct Settings {
        std::u16string gameName = u"ZVKGrimtidedemo";
        double minimumVersion = 5.05;
        double heartbeatInterval = 20.0;
        // Heartbeat intervals without news after which a machine is forgotten.
        double forgetAfterIntervals = 3.0;
        size_t maxMachines = 4096;
        size_t maxPerAddress = 8;
        size_t maxPerSubnet = 32;
        size_t maxSources = 16384;
        double ratePerSecond = 8.0;
        double rateBurst = 16.0;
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
    struct Machine {
        uint32_t address;
        uint16_t port;
        MasterServerDatagram::Heartbeat heartbeat;
        double lastSeen;
        uint64_t order;
        bool matched = false;
        uint32_t heartbeats = 1;
        // Players matched with this host that have not shown in the count it reports (yet), and those that did.
        int32_t awaited = 0;
        uint32_t arrivals = 0;
    };
    using Key = uint64_t;
    static Key keyOf(uint32_t address, uint16_t port) { return (uint64_t(address) << 16) | port; }
    // Whether `a` is worth less than `b` when room must be made (the class comment).
    static bool lessValued(const Machine& a, const Machine& b)
    {
        return std::tuple(a.arrivals > 0, a.heartbeats > 1, a.matched, a.lastSeen) <
               std::tuple(b.arrivals > 0, b.heartbeats > 1, b.matched, b.lastSeen);
    }
    // The players the machine can still be offered.
    static int32_t roomOf(const Machine& machine);
    // Takes the rise of a host's reported count as the arrival of players it awaited.
    static void settleArrivals(Machine& machine, int32_t reportedBefore);
    // Whether the heartbeat may register its sender (it echoes a cookie made for it); answers a challenge if not.
    bool provesAddress(const MasterServerDatagram::Heartbeat& heartbeat, uint32_t address, uint16_t port, double now,
                       size_t requestLength, std::vector<Outgoing>& out);

    void onUnregister(uint32_t sessionId, uint32_t address, uint16_t port, double now);
    // Frees a place for a new registration from the address (Settings::maxPerAddress and the class comment).
    void makeRoom(uint32_t address, double now);
    // Forgets the least valued registration of the sources under the mask when they hold `share` or more.
    bool yieldShare(uint32_t address, uint32_t mask, size_t share, const char* reason, double now);
    // Forgets the least valued `count` registrations of the whole table.
    void evictLeastValued(size_t count, double now);
    void evict(std::map<Key, Machine>::iterator which, const char* reason, double now);
    // Counts the event under "<counterPrefix><reason>"; the first ones and then powers of two are logged.
    void tally(const char* event, const char* counterPrefix, const std::string& reason, uint32_t address, uint16_t port,
               double now);
    void onHeartbeat(const MasterServerDatagram::Heartbeat& heartbeat, uint32_t address, uint16_t port, double now,
                     size_t requestLength, std::vector<Outgoing>& out);
    // Why the heartbeat is refused, or empty.
    std::u16string refusal(const MasterServerDatagram::Heartbeat& heartbeat) const;
    void match(Machine& waiting, double now, std::vector<Outgoing>& out);
    Machine* bestPartner(const Machine& waiting, bool hosts);
    void sendMatch(const Machine& to, const Machine& peer, bool hostLocally, std::vector<Outgoing>& out);
    // Queues the reply unless it would amplify: larger than the request and for an address not registered.
    void reply(MasterServerDatagram::Reply& reply, uint32_t address, uint16_t port, size_t requestLength,
               std::vector<Outgoing>& out);
    void drop(const std::string& reason, uint32_t address, uint16_t port, double now);
    void log(double now, const std::string& fields);

    Settings settings;
    LogSink sink;
    SourceRateLimiter limiter;
    std::map<Key, Machine> machines;
    std::map<std::string, uint64_t> counters;
    uint64_t registrations = 0;
    ConnectCookie cookies;
};
