/*
 * Runs one whole request through the library's process_request and returns the bytes that it
 * wrote.
 */
#include "RequestRouter.h"

#include "HttpExchange.h"

std::string RequestRouter::answer(const ConnectionLoop::Request& request)
{
    HttpExchange exchange(request.bytes, request.address, request.port);
    bool closed = true;
    process_request(exchange, true, closed, {});
    return exchange.answer();
}
