#pragma once

// Guards a block that runs only on a client (or without a role):
//     ClientOnlyScope scope; if (!scope.skip) { ... }
// While it runs under a role, calls made in it are treated as made by client code.
class ClientOnlyScope {
public:
    ClientOnlyScope();
    ~ClientOnlyScope();
    ClientOnlyScope(const ClientOnlyScope&) = delete;
    ClientOnlyScope& operator=(const ClientOnlyScope&) = delete;

    bool saved = false;
    bool skip = false;
};
