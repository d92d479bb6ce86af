#include "net/Node.h"

#include <algorithm>
#include <iterator>

#include "core/ErrorManager.h"
#include "core/Logger.h"

Node::Node(uint32_t uid, const NetAddress& peer, double now) : nodeUID(uid), address(peer), lastHeard(now) {}

bool Node::newIncoming(NetMessage&& fragment, std::deque<NetMessage>& ready, int32_t& outOfOrder, double now)
{
    VYR_CHECK(fragment.sequence > sequenceIn);
    // Search from the newest entry backwards for the place to insert.
    auto it = inQarrived.end();
    while (it != inQarrived.begin() && std::prev(it)->sequence >= fragment.sequence) {
        --it;
        if (it->sequence == fragment.sequence) {
            return true; // a duplicate
        }
    }
    if (it != inQarrived.end()) {
        ++outOfOrder;
    }
    inQarrived.insert(it, std::move(fragment));

    while (!inQarrived.empty() && inQarrived.front().sequence == sequenceIn + 1) {
        contiguousBytes += inQarrived.front().data.size();
        inQcontiguous.push_back(std::move(inQarrived.front()));
        inQarrived.pop_front();
        sequenceIn += 1;
        lastHeard = now;
    }
    return joinContiguous(ready);
}

bool Node::joinContiguous(std::deque<NetMessage>& ready)
{
    for (;;) {
        const auto last = std::find_if(inQcontiguous.begin(), inQcontiguous.end(),
                                       [](const NetMessage& f) { return !f.more; });
        if (last == inQcontiguous.end()) {
            return contiguousBytes <= kMaxMessageBytes;
        }
        const auto end = std::next(last);
        if (std::next(inQcontiguous.begin()) == end) {
            contiguousBytes -= inQcontiguous.front().data.size();
            ready.push_back(std::move(inQcontiguous.front()));
            inQcontiguous.pop_front();
            continue;
        }
        NetMessage message;
        const NetMessage& first = inQcontiguous.front();
        message.sender = first.sender;
        message.address = first.address;
        message.sequence = first.sequence;
        message.time = first.time;
        size_t total = 0;
        for (auto f = inQcontiguous.begin(); f != end; ++f) {
            total += f->data.size();
        }
        if (total > kMaxMessageBytes) {
            return false;
        }
        message.data.reserve(total);
        for (auto f = inQcontiguous.begin(); f != end; ++f) {
            message.data.insert(message.data.end(), f->data.begin(), f->data.end());
        }
        inQcontiguous.erase(inQcontiguous.begin(), end);
        contiguousBytes -= total;
        ready.push_back(std::move(message));
    }
}

void Node::acknowledge(int32_t ack, double now)
{
    double smallest = 1000000.0;
    while (!outQunacked.empty() && outQunacked.front().sequence <= ack) {
        smallest = std::min(smallest, now - outQunacked.front().sendTime);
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
    for (const NetMessage& f : inQarrived) {
        if (f.sequence != s) {
            if (lowest == 0) {
                lowest = s;
            }
            // The missing run is s .. f.sequence - 1; take the first one above the last request.
            const int32_t candidate = std::max(s, lastResendRequest + 1);
            if (candidate < f.sequence) {
                lastResendRequest = candidate;
                return candidate;
            }
        }
        s = f.sequence + 1;
    }
    if (lowest != 0) {
        lastResendRequest = lowest;
    }
    return lowest;
}

SentDatagram* Node::findUnacked(int32_t sequence)
{
    for (SentDatagram& d : outQunacked) {
        if (d.sequence == sequence) {
            return &d;
        }
    }
    return nullptr;
}
