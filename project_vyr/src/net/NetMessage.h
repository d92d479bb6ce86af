#pragma once
#include <cstdint>
#include <vector>

#include "net/NetAddress.h"

class Node;

// A received fragment or a whole received message: its bytes and where and when it came from.
struct NetMessage {
    Node* sender = nullptr;
    NetAddress address;
    int32_t sequence = -1;
    double time = 0;
    bool more = false;
    std::vector<uint8_t> data;
};
