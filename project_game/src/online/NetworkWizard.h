#pragma once
#include "net/NetAddress.h"

// What the network wizard settles before the first network game: where the master server is. The address
// comes from the "masterServer" setting ("[Network]", "a.b.c.d:port") of the static configuration beside the
// program, which is also where the project's own master server listens by default; it is stored in the
// configuration record and the wizard is marked done, after which the mission screen opens again and the
// chosen network game goes on from there.
class NetworkWizard {
public:
    static void run();
    // The configured master-server address; 0.0.0.0:0 when the setting is missing or does not resolve.
    static NetAddress configuredMasterServer();
};
