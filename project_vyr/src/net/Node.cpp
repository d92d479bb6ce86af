/*
 * Puts one peer's fragments back in sequence order, joins them into messages, and works out what
 * has to be sent again. A fragment waits in inQarrived until everything before it has come, moves
 * on to inQcontiguous, and leaves through the ready queue once a fragment without the
 * more-fragments flag closes its message. contiguousBytes mirrors the content held in
 * inQcontiguous, so every move into or out of that queue has to adjust it.
 */
#include "net/Node.h"

#include <algorithm>
#include <iterator>

#include "core/ErrorManager.h"
#include "core/Logger.h"

Node::Node(uint32_t uid, const NetAddress& peer, double heardAt) : nodeUID(uid), address(peer), lastHeard(heardAt) {}

bool Node::newIncoming(std::unique_ptr<Packet> fragment, PacketQueue& ready, int32_t& outOfOrder, double heardAt)
{
    Packet* p = fragment.get();
    VYR_CHECK(p->sequence > sequenceIn);
    // Search from the newest entry backwards for the place to insert.
    auto it = inQarrived.end();
    // The walk stops at the first entry with a lower sequence, which keeps the queue sorted and
    // free of duplicates. With 5, 7 and 9 queued, 8 steps past 9, goes in before it and counts as
    // out of order.
    while (it != inQarrived.begin() && (*std::prev(it))->sequence >= p->sequence) {
        --it;
        if ((*it)->sequence == p->sequence) {
            return true; // a duplicate
        }
    }
    if (it != inQarrived.end()) {
        ++outOfOrder;
    }
    inQarrived.insert(it, std::move(fragment));

    // Only the run directly after sequenceIn moves on: with sequenceIn at 4 and 5, 6, 8 queued, 5
    // and 6 move, sequenceIn becomes 6, and 8 waits for 7. A duplicate or a fragment behind a gap
    // therefore does not refresh lastHeard.
    while (!inQarrived.empty() && inQarrived.front()->sequence == sequenceIn + 1) {
        contiguousBytes += size_t(inQarrived.front()->contentLength());
        inQcontiguous.push_back(std::move(inQarrived.front()));
        inQarrived.pop_front();
        sequenceIn += 1;
        lastHeard = heardAt;
    }
    return joinContiguous(ready);
}

bool Node::joinContiguous(PacketQueue& ready)
{
    for (;;) {
        const auto last = std::find_if(inQcontiguous.begin(), inQcontiguous.end(),
                                       [](const auto& f) { return !f->bMoreFragments; });
        if (last == inQcontiguous.end()) {
            // The unfinished message stays queued, but it breaks the limit as soon as its parts
            // exceed it, without waiting for the closing fragment.
            return contiguousBytes <= kMaxMessageBytes;
        }
        const auto end = std::next(last);
        size_t total = 0;
        for (auto f = inQcontiguous.begin(); f != end; ++f) {
            total += size_t((*f)->contentLength());
        }
        if (total > kMaxMessageBytes) {
            return false;
        }
        // A message of one fragment is handed on as it is, without a copy.
        if (std::next(inQcontiguous.begin()) == end) {
            ready.push_back(std::move(inQcontiguous.front()));
        } else {
            auto message = std::make_unique<Packet>(Packet::KIND_NETWORK, int32_t(total));
            for (auto f = inQcontiguous.begin(); f != end; ++f) {
                if ((*f)->contentLength() > 0) {
                    (*f)->appendTo(*message);
                }
            }
            message->rewindToRead();
            // The message carries the first fragment's sender, address, sequence and time.
            inQcontiguous.front()->copyMetadata(*message);
            message->bMoreFragments = false;
            message->bInProcess = false;
            ready.push_back(std::move(message));
        }
        inQcontiguous.erase(inQcontiguous.begin(), end);
        contiguousBytes -= total;
    }
}

void Node::acknowledge(int32_t ack, double now)
{
    double smallest = 1000000.0;
    // The smallest age belongs to the datagram sent most recently among those acknowledged and
    // serves as the round-trip sample. It enters with a weight of 0.1, so a ping of 0.25 and a
    // sample of 0.15 give 0.24. When nothing was acknowledged, the start value remains and the
    // ping is left alone.
    while (!outQunacked.empty() && outQunacked.front()->sequence <= ack) {
        smallest = std::min(smallest, now - outQunacked.front()->time);
        outQunacked.pop_front();
    }
    if (smallest < 1000000.0) {
        ping = 0.9 * ping + 0.1 * smallest;
    }
}

int32_t Node::nextResendRequest()
{
    if (inQarrived.empty()) {
        return 0;
    }
    int32_t lowest = 0;
    int32_t s = sequenceIn + 1;
    // With sequenceIn at 4 and 7 and 9 queued, successive calls return 5, 6, 8 and then 5 again.
    for (const auto& f : inQarrived) {
        if (f->sequence != s) {
            if (lowest == 0) {
                lowest = s;
            }
            // The missing run is s .. sequence - 1; take the first one above the last request.
            const int32_t candidate = std::max(s, lastResendRequest + 1);
            if (candidate < f->sequence) {
                lastResendRequest = candidate;
                return candidate;
            }
        }
        s = f->sequence + 1;
    }
    lastResendRequest = lowest;
    return lowest;
}

Packet* Node::findUnacked(int32_t sequence)
{
    for (const auto& d : outQunacked) {
        if (d->sequence == sequence) {
            return d.get();
        }
    }
    return nullptr;
}
