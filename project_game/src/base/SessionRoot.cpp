#include "base/SessionRoot.h"

#include <array>

#include "net/NetRole.h"

namespace {

// The session roots last found, by the role root they were cast from: one per role a process runs at once
// (a host's server and its local clients); further roles take the oldest place in turn.
struct FoundRoot {
    const VyrBase* root = nullptr;
    SessionRoot* session = nullptr;
};
std::array<FoundRoot, 4> found;
size_t nextPlace = 0;

}  // namespace

SessionRoot::~SessionRoot()
{
    for (FoundRoot& f : found) {
        if (f.session == this) {
            f = {};
        }
    }
}

SessionRoot* SessionRoot::current()
{
    const NetRole* role = THEROLE;
    if (role == nullptr || role->root == nullptr) {
        return nullptr;
    }
    for (const FoundRoot& f : found) {
        if (f.root == role->root) {
            return f.session;
        }
    }
    auto* session = dynamic_cast<SessionRoot*>(role->root);
    if (session != nullptr) {
        found[nextPlace] = {role->root, session};
        nextPlace = (nextPlace + 1) % found.size();
    }
    return session;
}
