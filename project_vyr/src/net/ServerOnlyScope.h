#pragma once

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
