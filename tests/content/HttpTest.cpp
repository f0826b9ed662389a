// The HTTP client against a real nginx on loopback.
#include "ContentTestSupport.h"
#include "NginxServer.h"
#include "TestSupport.h"

#include "engine/Http.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

using engine::HttpRequest;

namespace {

class HttpTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        testsupport::RuntimeTest::SetUp();
        // Skipping in SetUp keeps the test body from running, so a machine without nginx reports a
        // skip. An nginx that is present but does not start is a failure.
        if (contenttest::NginxServer::Program().empty()) GTEST_SKIP() << "nginx is not installed";
        ASSERT_TRUE(server.Start()) << server.Error();
    }
    // Runs frames until the request is done (the network needs real time), at most ten seconds.
    bool RunUntilDone(const std::shared_ptr<HttpRequest>& request) {
        // Requests advance with the frames, so waiting without Frame() would not finish one. The
        // bound turns a stuck transfer into a false result that the caller can assert on, and a
        // request already done costs no frame.
        for (int i = 0; i < 10000 && !request->IsDone(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request->IsDone();
    }
    contenttest::NginxServer server;
};

TEST_F(HttpTest, GetsBodyStatusAndHeadersAndRevalidatesWithTheEntityTag) {
    server.Put("data/hello.json", R"({"hello": "world"})");
    auto first = HttpRequest::Get(server.BaseUrl() + "data/hello.json")->Send();
    EXPECT_FALSE(first->IsDone()); // nothing happens before a frame
    ASSERT_TRUE(RunUntilDone(first));
    EXPECT_EQ(first->GetResult(), HttpRequest::Result::Success);
    EXPECT_EQ(first->ResponseCode(), 200);
    EXPECT_EQ(first->Body(), R"({"hello": "world"})");
    EXPECT_FLOAT_EQ(first->Progress(), 1.f);
    // nginx writes this header as ETag, so finding it in lower case shows that names are matched
    // without regard to case.
    auto etag = first->GetResponseHeader("etag");
    ASSERT_TRUE(etag);
    EXPECT_EQ(first->GetResponseHeader("Content-Type").value_or(""), "application/json");

    auto second = HttpRequest::Get(server.BaseUrl() + "data/hello.json");
    // Sending the tag back lets the server answer 304 with no body. The client counts that as
    // Success, unlike the 404 in the next test.
    second->SetRequestHeader("If-None-Match", *etag);
    second->Send();
    ASSERT_TRUE(RunUntilDone(second));
    EXPECT_EQ(second->GetResult(), HttpRequest::Result::Success);
    EXPECT_EQ(second->ResponseCode(), 304);
    EXPECT_TRUE(second->Body().empty());
    EXPECT_EQ(engine::Http::ActiveCount(), 0u);
}

TEST_F(HttpTest, RequestHeadersPostAndErrorKinds) {
    auto echo = HttpRequest::Get(server.BaseUrl() + "echo-header");
    echo->SetRequestHeader("X-Test", "sent value");
    // The line break inside the value would end this header and begin another one in the request.
    echo->SetRequestHeader("X-Evil", "a\r\nInjected: yes"); // refused, never sent
    echo->Send();
    auto post = HttpRequest::Post(server.BaseUrl() + "post", R"({"a":1})")->Send();
    auto missing = HttpRequest::Get(server.BaseUrl() + "missing-page")->Send();
    auto refused =
        HttpRequest::Get("http://127.0.0.1:" + std::to_string(contenttest::ClosedPort()) + "/x")->Send();
    auto malformed = HttpRequest::Get("not a url at all")->Send();
    auto ftp = HttpRequest::Get("ftp://127.0.0.1/file")->Send();
    // All six are sent before the first wait, so they overlap, and the frames run for one carry
    // the others along.
    for (auto& r : {echo, post, missing, refused, malformed, ftp})
        ASSERT_TRUE(RunUntilDone(r)) << r->Url();

    EXPECT_EQ(echo->Body(), "sent value");
    EXPECT_EQ(post->ResponseCode(), 201);
    EXPECT_EQ(post->Body(), "POST");
    EXPECT_EQ(missing->GetResult(), HttpRequest::Result::ProtocolError);
    EXPECT_EQ(missing->ResponseCode(), 404);
    // No HTTP answer arrives for these three, hence code 0 and an error text. The missing page did
    // get an answer, so it is a ProtocolError with its code.
    for (auto& r : {refused, malformed, ftp}) {
        EXPECT_EQ(r->GetResult(), HttpRequest::Result::ConnectionError) << r->Url();
        EXPECT_EQ(r->ResponseCode(), 0) << r->Url();
        EXPECT_FALSE(r->Error().empty()) << r->Url();
    }
}

TEST_F(HttpTest, LocalFilesSizeLimitTimeoutAndAbort) {
    contenttest::TempDir dir;
    contenttest::WriteFile(dir.File("picture.png"), "not really a picture");
    auto file = HttpRequest::Get("file://" + dir.File("picture.png"))->Send();
    auto noFile = HttpRequest::Get("file://" + dir.File("absent.png"))->Send();
    server.Put("big.bin", std::string(200000, 'x'));
    auto tooLarge = HttpRequest::Get(server.BaseUrl() + "big.bin");
    tooLarge->SetMaxResponseBytes(1000);
    tooLarge->Send();

    // A server that accepts the connection and never answers.
    int silent = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one at bind, and getsockname reads it back for
    // the URL.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    // Listening is enough: the system completes connections into the backlog without accept(), so
    // the client connects and then waits for an answer.
    ASSERT_EQ(listen(silent, 4), 0);
    socklen_t len = sizeof(addr);
    getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
    std::string silentUrl = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    auto timeout = HttpRequest::Get(silentUrl);
    timeout->SetTimeout(0.3);
    timeout->Send();
    auto aborted = HttpRequest::Get(silentUrl)->Send();
    // A few frames let the transfer get under way. Abort() must then take effect at once, as the
    // checks after it run no further frame.
    Frames(3);
    aborted->Abort();
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_EQ(aborted->GetResult(), HttpRequest::Result::Aborted);

    for (auto& r : {file, noFile, tooLarge, timeout})
        ASSERT_TRUE(RunUntilDone(r)) << r->Url();
    // Closed only when the timeout has run out. Closing sooner would break the connection, and
    // that ends in the same ConnectionError the timeout is expected to give.
    close(silent);
    EXPECT_EQ(file->GetResult(), HttpRequest::Result::Success);
    EXPECT_EQ(file->Body(), "not really a picture");
    EXPECT_EQ(noFile->GetResult(), HttpRequest::Result::ConnectionError);
    EXPECT_EQ(tooLarge->GetResult(), HttpRequest::Result::ConnectionError);
    EXPECT_EQ(tooLarge->Error(), "response too large");
    EXPECT_EQ(timeout->GetResult(), HttpRequest::Result::ConnectionError);
    EXPECT_EQ(engine::Http::ActiveCount(), 0u);
}

TEST_F(HttpTest, TransfersInFlightAreAbortedWhenTheWorldEnds) {
    server.Put("a.txt", "a");
    auto request = HttpRequest::Get(server.BaseUrl() + "a.txt")->Send();
    // Send() counts the transfer at once, before any frame has run.
    EXPECT_EQ(engine::Http::ActiveCount(), 1u);
    engine::Runtime::Reset();
    // The test still holds the request after the reset, so its final state can be read although
    // the client has let go of the transfer.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetResult(), HttpRequest::Result::Aborted);
    EXPECT_EQ(engine::Http::ActiveCount(), 0u);
}

} // namespace
