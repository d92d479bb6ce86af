#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How the program's sockets imitate a bad network when they send (the test flag --net-emulation): a share of
// the datagrams is lost, the others go out after a delay that varies, some go twice or are held back so that
// later ones overtake them. The draws come from a generator of the socket's own, seeded from `seed`, so a run on
// a fixed step makes the same draws every time.
struct DatagramEmulation {
    double loss = 0;       // share of the datagrams dropped (0..1)
    double latencyMs = 0;  // delay of every datagram
    double jitterMs = 0;   // each delay varies by up to this much either way (never below 0)
    double duplicate = 0;  // share sent twice, each copy with a delay of its own (0..1)
    double reorder = 0;    // share held back a further latency + jitter, so later datagrams overtake them (0..1)
    uint64_t seed = 1;

    // Reads "key=value,..." with the keys loss, latency, jitter (milliseconds), duplicate, reorder and seed;
    // none, with the reason in `error`, for an empty text, an unknown or repeated key, or a value that is not a
    // number or lies outside its range.
    static std::optional<DatagramEmulation> parse(std::string_view text, std::string& error);

    // The settings as a line for the log.
    std::string describe() const;
};
