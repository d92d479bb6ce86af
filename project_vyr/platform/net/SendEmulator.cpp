/*
 * Decides the fate of each datagram by random draws and holds the survivors in a queue sorted by
 * due time. submit() draws loss and duplication, dueTime() draws the delay of each copy, and
 * queueCopy() applies the limits. All draws advance one state, so adding, removing or reordering a
 * draw changes every later result for the same seed.
 */
#include "platform/net/SendEmulator.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// A reordered datagram is held back at least this long beyond its delay, so that one sent a frame later
// overtakes it even without latency.
constexpr double kLeastHoldBackMs = 20;

}  // namespace

SendEmulator::SendEmulator(const DatagramEmulation& settings, uint64_t stream, Clock clock)
    : settings(settings), clock(std::move(clock)), state(settings.seed * 0x9E3779B97F4A7C15ull + stream)
{}

double SendEmulator::draw()
{
    // SplitMix64: every state gives a well-mixed output, so neighbouring seeds and streams draw unlike series.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly, so the largest result stays below 1.
    return double(z >> 11) * 0x1.0p-53;
}

double SendEmulator::dueTime(double now)
{
    // With latency 100 and jitter 20 the delay runs from 80 to just under 120 ms; a reordered copy
    // gets another 120.
    double delayMs = settings.latencyMs + (2 * draw() - 1) * settings.jitterMs;
    if (draw() < settings.reorder) {
        delayMs += std::max(settings.latencyMs + settings.jitterMs, kLeastHoldBackMs);
    }
    // Jitter above the latency can make the delay negative; the clamp keeps a copy from being due
    // before it was sent.
    return now + std::max(delayMs, 0.0) / 1000;
}

void SendEmulator::submit(const uint8_t* bytes, size_t length, uint32_t addressNet, uint16_t portNet)
{
    if (draw() < settings.loss) {
        ++lostCount;
        return;
    }
    const double now = clock();
    const int copies = draw() < settings.duplicate ? 2 : 1;
    for (int i = 0; i < copies; ++i) {
        queueCopy(dueTime(now), bytes, length, addressNet, portNet);
    }
}

void SendEmulator::queueCopy(double due, const uint8_t* bytes, size_t length, uint32_t addressNet, uint16_t portNet)
{
    // Each refused copy counts as lost, even when its twin was queued.
    if (queue.size() >= kMostWaiting || queuedBytes + length > kMostWaitingBytes) {
        ++lostCount;
        return;
    }
    const auto later =
        std::upper_bound(queue.begin(), queue.end(), due, [](double time, const Waiting& w) { return time < w.due; });
    queue.insert(later, Waiting{due, addressNet, portNet, std::vector<uint8_t>(bytes, bytes + length)});
    queuedBytes += length;
}

void SendEmulator::release(const Sender& send) { releaseUntil(clock(), send); }

void SendEmulator::releaseAll(const Sender& send) { releaseUntil(std::numeric_limits<double>::infinity(), send); }

void SendEmulator::releaseUntil(double time, const Sender& send)
{
    while (!queue.empty() && queue.front().due <= time) {
        // The entry leaves the queue and the byte count before the sender runs, so both already
        // agree during the call.
        const Waiting w = std::move(queue.front());
        queue.pop_front();
        queuedBytes -= w.bytes.size();
        send(w.bytes.data(), w.bytes.size(), w.addressNet, w.portNet);
    }
}
