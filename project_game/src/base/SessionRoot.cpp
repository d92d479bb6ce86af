#include "base/SessionRoot.h"

#include "net/NetRole.h"

SessionRoot* SessionRoot::current() { return THEROLE ? dynamic_cast<SessionRoot*>(THEROLE->root) : nullptr; }
