#pragma once
#include "net/NetAddress.h"

// What the network wizard settles before the first network game: where the master server is. The network test
// asks the game's web service, which may name it; when it does not (no service, or a reply without one), the
// address comes from the "masterServer" setting ("[Network]", "a.b.c.d:port") of the static configuration beside
// the program, which is also where the project's own master server listens by default.
class NetworkWizard {
public:
    // Ends the wizard: the master server is known (the configured one when none was named) and the wizard is
    // marked done, after which uploads and network games go on without it.
    static void finish();
    // The configured master-server address; 0.0.0.0:0 when the setting is missing or does not resolve.
    static NetAddress configuredMasterServer();
};
