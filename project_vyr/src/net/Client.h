#pragma once
#include <string>

#include "net/NetAddress.h"
#include "net/NetRole.h"

// The role that joins a server: it asks to connect once a second until it is accepted, builds its copy of the
// world from the server's messages (the first is the whole world), and notes why its game ends.
class Client : public NetRole {
public:
    Client(int32_t gameType, const std::u16string& gameName, double version, const std::u16string& playerName,
           double sendPeriod);
    ~Client() override;

    // The connection must be set.
    void start(const NetAddress& server);
    void tick(double time, double dt) override;
    void onConnect(Node& node) override;
    void onDisconnect(Node& node) override;
    void processMessage(Packet& message) override;

    NetAddress serverAddress;
    double nextConnectTime = 0;
    bool bFirstMessage = true;
};
