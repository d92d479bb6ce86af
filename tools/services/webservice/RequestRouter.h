#pragma once
#include <httplib.h>

#include <string>

#include "ConnectionLoop.h"

// The HTTP library's server used for its parsing and routing only: the connections are the loop's, and each
// request comes whole, to be answered once and closed.
class RequestRouter : public httplib::Server {
public:
    std::string answer(const ConnectionLoop::Request& request);
};
