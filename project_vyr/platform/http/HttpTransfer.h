#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ByteBuffer;

// One blocking HTTP or HTTPS exchange over libcurl, run on the caller's thread (a request's worker). The reply
// body is appended to a buffer up to a size cap; a body that comes with a status outside 200..299 is dropped,
// and the exchange ends when that body outgrows the same cap.
class HttpTransfer {
public:
    // Where an exchange stopped: the steps a failure text names.
    enum class Step { Done, Session, Connect, Request, Send, Status, Read };
    struct Outcome {
        Step step = Step::Done;
        // The HTTP status received, 0 when none arrived.
        long status = 0;
        // libcurl's error code of the failing step, 0 when the step has none.
        uint32_t errorCode = 0;
    };

    // Readies libcurl for the process; call on the main thread before the first worker runs. Calling it again is
    // harmless, and after shutdownLibrary() it readies the library anew.
    static void initialiseLibrary();
    // Aborts every exchange still running on some worker (a request the player left is never waited for), waits
    // a few seconds at most for them to end, then releases libcurl. Call it before the program exits: exit
    // handlers that tear down the TLS library under a live exchange can crash the process. Returns whether every
    // exchange ended; if one did not, libcurl is left as it is.
    static bool shutdownLibrary();

    std::string url;
    std::string userAgent;
    std::vector<std::string> headers;
    // Sent as a POST when not empty, else the exchange is a GET.
    std::vector<uint8_t> body;
    long timeoutMilliseconds = 30000;
    size_t replyLimit = 1 << 20;

    Outcome perform(ByteBuffer& reply) const;
};
