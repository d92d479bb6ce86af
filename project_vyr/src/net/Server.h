#pragma once
#include <string>

#include "net/NetRole.h"

class RootObject;

// The role that owns the authoritative world: it makes the root object, accepts clients, sends each new client
// the whole world, and tells the root when players come and go.
class Server : public NetRole {
public:
    Server(int32_t gameType, int32_t maxNodes, const std::u16string& gameName, double version,
           const std::u16string& playerName, double sendPeriod);
    ~Server() override;

    // Makes and registers the root object (id 1) and starts it; the connection must be set.
    void start();
    // The game's root object.
    virtual RootObject* createRootObject() = 0;

    void onConnect(Node& node) override;
    void onDisconnect(Node& node) override;
};
