#pragma once
#include <cstddef>

// The figures of every limit that keeps what others send from filling the log or locking a player out: how many
// lines of a kind the log takes in a window before it only counts them, and what a network host lets addresses do.
namespace loglimits {

// The window over which lines are counted; once it has passed, one line says how many were held back.
inline constexpr double kWindowSeconds = 60.0;
// Lines of a kind per window that strangers, a peer's faults or a service may cause.
inline constexpr int kLinesOfAKind = 5;
// Lines of a kind per window of the game shown (its waves, its end) that a remote peer's messages cause: more than an
// ordinary game writes at its fastest, so that only a peer that sends what no game sends is held back. The lines of
// this program's own game (a game at one machine, a host's own player) are never held back.
inline constexpr int kGameLinesOfAKind = 60;
// Lines that remote peers' datagrams and messages cause in a window, all addresses together, besides those of the
// game shown: a peer with many addresses, each with limits of its own, adds these and one line that counts the rest.
inline constexpr int kPeerLinesOfAHost = 100;
// Kinds of line kept apart for one peer address; the lines of any further kind share one limit.
inline constexpr size_t kKindsPerAddress = 16;
// Joins of a network game one address may make in a window: a few players behind one address, each of whom may
// drop and come back, get in; an address that joins and leaves on and on does not.
inline constexpr int kJoinsPerAddress = 8;
// The lines of players' joins, and of their leaves, that a host writes in a window, all addresses together.
inline constexpr int kPassagesOfAKind = 5;
// Addresses a host keeps a record of; when all are kept, the record quiet the longest is forgotten for a new one.
inline constexpr size_t kAddressRecords = 1024;

}  // namespace loglimits
