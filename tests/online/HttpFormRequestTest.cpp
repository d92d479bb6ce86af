// The form request against a server on loopback: the body it sends, and every way an exchange can end.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/TextUtils.h"
#include "online/HttpFormRequest.h"
#include "platform/http/HttpTransfer.h"
#include "support/LoopbackHttpServer.h"
#include "support/RefusingPort.h"

namespace {

// The line between fields is the boundary named in the Content-Type header with two more dashes in
// front, as multipart bodies require.
const std::string kDelimiter = "-----------------------------7d33992b80330";

// Waits for the worker (a real exchange on loopback); bounded so a fault fails instead of hanging.
int32_t waitForResult(HttpFormRequest& request)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The acquire load keeps later reads of reply and errorText from moving ahead of this check of
    // the state.
    while (request.state.load(std::memory_order_acquire) == HttpFormRequest::Running &&
           std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // If the limit ran out this is still Running, which fails the caller's comparison with Done or
    // Failed.
    return request.state.load(std::memory_order_acquire);
}

std::string bodyOf(const HttpFormRequest& r) { return std::string(r.body().begin(), r.body().end()); }

TEST(HttpFormRequest, BodyHoldsPlainAndFileFieldsAndTheClosingLine)
{
    // This request is never started, so nothing has to listen at the address.
    HttpFormRequest request(u"http://127.0.0.1:9", u"/zvk/x.php");
    // An empty file name makes a plain field, sent without a filename or a Content-Type line.
    request.addField("xy", 2, u"a", u"");
    EXPECT_EQ(bodyOf(request), "\r\n" + kDelimiter + "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nxy");
    // Names go as they stand, quotes and line breaks unescaped (every name the game sends is its own).
    request.addField("\0\1", 2, u"f\u00e9", u"s\"c\r\nr.hst");
    // Names are sent as UTF-8, so the accented letter becomes the bytes c3 a9. The data starts
    // with a zero byte, so its length is given explicitly; built from the bare literal, the string
    // would be empty.
    EXPECT_NE(bodyOf(request).find("name=\"f\xc3\xa9\"; filename=\"s\"c\r\nr.hst\"\r\n"
                                   "Content-Type: application/octet-stream\r\n\r\n" +
                                   std::string("\0\1", 2)),
              std::string::npos);
}

TEST(HttpFormRequest, StandardFieldsAreSentWithTheClosingLineAndTheReplyIsKept)
{
    LoopbackHttpServer server(LoopbackHttpServer::reply(200, std::string(10000, 'r')));
    HttpFormRequest request(server.address(), u"/zvk/nettest.php");
    request.addStandardFields();
    request.start();
    ASSERT_EQ(waitForResult(request), HttpFormRequest::Done);
    EXPECT_EQ(request.reply.size(), 10000u);
    const std::string sent = server.lastRequest();
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(sent.rfind("POST /zvk/nettest.php HTTP/1.1\r\n", 0), 0u);
    for (const char* line :
         {"\r\nAccept: */*\r\n",
          "\r\nContent-Type: multipart/form-data; boundary=---------------------------7d33992b80330\r\n",
          "\r\nPragma: no-cache\r\n"}) {
        EXPECT_NE(sent.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(sent.find("Accept-Language"), std::string::npos) << "a header line the request does not send";
    for (const char* field : {"platform\"\r\n\r\nWIN", "gameName\"\r\n\r\nZVKGrimtidedemo", "gameVersion\"\r\n\r\n5.05",
                              "gamePatch\"\r\n\r\nze"}) {
        EXPECT_NE(sent.find(field), std::string::npos) << field;
    }
    // The closing line takes 48 characters: 2 for the line break, 42 for the delimiter, and 4 for
    // the two dashes and the last line break. Comparing the tail also shows that nothing follows
    // it.
    EXPECT_EQ(sent.substr(sent.size() - 48), "\r\n" + kDelimiter + "--\r\n");
}

TEST(HttpFormRequest, WithoutFieldsItIsAGetWithoutBody)
{
    LoopbackHttpServer server(LoopbackHttpServer::reply(200, ""));
    HttpFormRequest request(server.address(), u"/zvk/nettest.php");
    request.start();
    ASSERT_EQ(waitForResult(request), HttpFormRequest::Done);
    EXPECT_EQ(request.reply.size(), 0u);
    const std::string sent = server.lastRequest();
    EXPECT_EQ(sent.rfind("GET /zvk/nettest.php", 0), 0u);
    // The multipart header is sent even though there is no body.
    EXPECT_NE(sent.find("multipart/form-data"), std::string::npos);
    // The request ends with the blank line that closes the headers, so no body follows.
    EXPECT_EQ(sent.substr(sent.size() - 4), "\r\n\r\n");
}

// One answer of the server, with the state and error text the request must end in.
struct Ending {
    LoopbackHttpServer::Answer answer;
    int32_t state;
    // The error text, which the upload screens show.
    const char16_t* error;
};

TEST(HttpFormRequest, EveryEndingGivesAClearResult)
{
    // The statuses 199, 299 and 300 lie on the edges of the success range. Once a status has
    // arrived, a failure names it, even a 200 whose body was cut short; a transfer error code
    // appears when no valid status was read, as with the garbage answer.
    const Ending endings[] = {
        {{LoopbackHttpServer::reply(299, "ok")}, HttpFormRequest::Done, u""},
        {{LoopbackHttpServer::reply(199, "no")}, HttpFormRequest::Failed, u"Failed with HTTP status code 199"},
        {{LoopbackHttpServer::reply(300, "no")}, HttpFormRequest::Failed, u"Failed with HTTP status code 300"},
        {{LoopbackHttpServer::reply(500, "no")}, HttpFormRequest::Failed, u"Failed with HTTP status code 500"},
        // The service's refusals: the status tells them, whatever the answer's body says.
        {{LoopbackHttpServer::reply(409, "Refused: this career is older\r\nsecond line\n")},
         HttpFormRequest::Failed,
         u"Failed with HTTP status code 409"},
        {{"HTTP/1.1 503 Service Unavailable\r\nRetry-After: 10\r\nContent-Length: 27\r\nConnection: close\r\n\r\n"
          "Refused: busy, retry later\n"},
         HttpFormRequest::Failed,
         u"Failed with HTTP status code 503"},
        {{LoopbackHttpServer::reply(404, "")}, HttpFormRequest::Failed, u"Failed with HTTP status code 404"},
        {{"\x01\x02 garbage that is no HTTP\r\n\r\n"},
         HttpFormRequest::Failed,
         u"Could not send request (error 00000001)"},
        {{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\ncut"},
         HttpFormRequest::Failed,
         u"Failed with HTTP status code 200"},
        // Bodies without end: each is cut off at the reply cap instead of holding the worker until its time-out.
        {{"HTTP/1.1 200 OK\r\n\r\n", LoopbackHttpServer::Answer::Endless},
         HttpFormRequest::Failed,
         u"Failed with HTTP status code 200"},
        {{"HTTP/1.1 500 X\r\n\r\n", LoopbackHttpServer::Answer::Endless},
         HttpFormRequest::Failed,
         u"Failed with HTTP status code 500"},
    };
    for (const Ending& e : endings) {
        // Each ending gets a server and a request of its own, so no state carries over from the
        // one before.
        LoopbackHttpServer server({e.answer});
        HttpFormRequest request(server.address(), u"/p");
        request.addStandardFields();
        request.start();
        EXPECT_EQ(waitForResult(request), e.state) << e.answer.bytes;
        EXPECT_EQ(request.errorText, e.error) << e.answer.bytes;
        // Nothing of the body of a status outside 200..299 is kept.
        if (request.httpStatus < 200 || request.httpStatus > 299) {
            EXPECT_EQ(request.reply.size(), 0u) << e.answer.bytes;
        }
    }
}

TEST(HttpFormRequest, NoServerAndASilentServerFailWithoutHoldingTheCaller)
{
    // Two different failures are told apart here: a port that refuses the connection, and a server
    // that takes it but never answers.
    const RefusingPort closed;
    HttpFormRequest refused(widen("http://127.0.0.1:" + std::to_string(closed.port())), u"/p");
    refused.start();
    EXPECT_EQ(waitForResult(refused), HttpFormRequest::Failed);
    EXPECT_EQ(refused.errorText, u"Could not connect (error 00000007)");

    LoopbackHttpServer silent("", true);
    HttpFormRequest hung(silent.address(), u"/p");
    // The short time-out ends the wait long before the 20 seconds that waitForResult allows.
    hung.timeoutMilliseconds = 300;
    hung.addStandardFields();
    hung.start();
    // Still running right after start, which shows that start returned without waiting for the
    // exchange.
    EXPECT_EQ(hung.state.load(), HttpFormRequest::Running);
    EXPECT_EQ(waitForResult(hung), HttpFormRequest::Failed);
    EXPECT_EQ(hung.errorText, u"Could not send request (error 0000001c)");
}

TEST(HttpFormRequest, AReleasedRunningRequestIsFinishedAndFreedByItsWorker)
{
    LoopbackHttpServer silent("", true);
    // The request is made with new because release gives up ownership, and its worker frees it
    // when the exchange ends.
    auto* request = new HttpFormRequest(silent.address(), u"/p");
    request->timeoutMilliseconds = 100;
    request->start();
    // The pointer must not be used from here on, as the worker may free the request at any moment.
    HttpFormRequest::release(request);
    // This one has no worker to free it, so release has to do so itself.
    HttpFormRequest::release(new HttpFormRequest(silent.address(), u"/never-started"));
}

TEST(HttpFormRequest, ShuttingTheLibraryDownAbortsHungRequestsReleasedOrNot)
{
    LoopbackHttpServer silent("", true);
    HttpFormRequest kept(silent.address(), u"/p");
    // Ten minutes is far beyond the 20 seconds of waitForResult, so only the shutdown can end
    // these requests in time.
    kept.timeoutMilliseconds = 600000;
    kept.start();
    // Waiting for the connection makes sure the shutdown meets an exchange already under way, not
    // one yet to begin.
    while (silent.connections() < 1) {
        std::this_thread::yield();
    }
    // The second request has no owner left when the shutdown comes, so it covers the case where
    // only the worker still holds it.
    auto* released = new HttpFormRequest(silent.address(), u"/p");
    released->timeoutMilliseconds = 600000;
    released->start();
    HttpFormRequest::release(released);
    EXPECT_TRUE(HttpTransfer::shutdownLibrary());
    // Only the kept request can be examined, since the released one may already be freed.
    EXPECT_EQ(waitForResult(kept), HttpFormRequest::Failed);
    EXPECT_EQ(kept.errorText, u"Could not send request (error 0000002a)");

    // Made after the shutdown, a request readies the library anew.
    LoopbackHttpServer server(LoopbackHttpServer::reply(200, "ok"));
    HttpFormRequest later(server.address(), u"/p");
    later.start();
    EXPECT_EQ(waitForResult(later), HttpFormRequest::Done);
}

}  // namespace
