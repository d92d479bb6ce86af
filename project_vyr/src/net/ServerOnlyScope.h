#pragma once

#include "core/ErrorManager.h"

// Guards a block that runs only on the server (or without a role):
//     ServerOnlyScope scope; if (!scope.skip) { ... }
// While it runs under a role, calls made in it that execute on clients are sent to them.
class ServerOnlyScope {
public:
    ServerOnlyScope();
    ~ServerOnlyScope();
    ServerOnlyScope(const ServerOnlyScope&) = delete;
    ServerOnlyScope& operator=(const ServerOnlyScope&) = delete;

    bool saved = false;
    bool skip = false;
};

// Fails the check "THEROLE->isServer()", named after the caller's site, when a role that is not the server runs a
// server's body; without a role (a world of its own) it passes.
void checkServerRole(const CodeSite& site);
