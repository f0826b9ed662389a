#pragma once
// HTTP on the game thread: libcurl's multi interface advanced once per frame, so no frame ever waits
// on the network. A request is an AsyncOperation, so a routine can wait for it:
//
//   auto request = engine::HttpRequest::Get(url);
//   request->SetRequestHeader("If-None-Match", etag);
//   request->SetTimeout(60);
//   request->Send();
//   co_await engine::WaitDone(request);
//   if (request->GetResult() == engine::HttpRequest::Result::Success) Use(request->Body());
//
// Sending creates, when missing, a kept hidden object "[Http]" whose component polls the transfers
// every frame; when the world ends with transfers in flight, they are aborted. Addresses may be
// http, https or file (a local file read the same way); redirects follow http and https only.
#include "engine/Routine.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class HttpRequest : public AsyncOperation, public std::enable_shared_from_this<HttpRequest> {
public:
    enum class Result {
        InProgress,      // not sent yet, or running
        Success,         // a response below 400 (or a file that was read)
        ConnectionError, // no response: unreachable, refused, timed out, malformed address...
        ProtocolError,   // a response of 400 or more
        Aborted,
    };

    static std::shared_ptr<HttpRequest> Get(const std::string& url);
    static std::shared_ptr<HttpRequest> Post(const std::string& url, std::string body,
                                             const std::string& contentType = "application/json");
    HttpRequest(std::string method, std::string url);
    ~HttpRequest() override;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Before Send.
    void SetRequestHeader(const std::string& name, const std::string& value);
    void SetBody(std::string body) { m_body = std::move(body); }
    void SetTimeout(double seconds) { m_timeout = seconds; } // 0: no limit
    void SetMaxResponseBytes(size_t bytes) { m_maxBytes = bytes; }

    // Starts the transfer (once). Returns itself for chaining.
    std::shared_ptr<HttpRequest> Send();
    // Stops a running transfer; the request is done with Result::Aborted. Nothing once done.
    void Abort();

    bool IsDone() const override { return m_result != Result::InProgress; }
    // Download progress 0..1 (0 while the size is unknown).
    float Progress() const override;
    bool IsSent() const { return m_sent; }

    Result GetResult() const { return m_result; }
    bool Succeeded() const { return m_result == Result::Success; }
    const std::string& Method() const { return m_method; }
    const std::string& Url() const { return m_url; }
    long ResponseCode() const { return m_status; }
    const std::string& Error() const { return m_error; }
    const std::string& Body() const { return m_response; }
    std::string TakeBody() { return std::move(m_response); }
    size_t DownloadedBytes() const { return m_response.size(); }
    // A response header by name, any letter case (the last one when repeated).
    std::optional<std::string> GetResponseHeader(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const {
        return m_responseHeaders;
    }

private:
    friend class Http;
    friend struct HttpInternals;
    void Finish(Result result, long status, std::string error);

    std::string m_method;
    std::string m_url;
    std::string m_body;
    std::vector<std::pair<std::string, std::string>> m_headers;
    double m_timeout = 0;
    size_t m_maxBytes = size_t(512) << 20;

    void* m_easy = nullptr; // the transfer's curl handle while it runs
    void* m_headerList = nullptr;
    bool m_sent = false;
    bool m_tooLarge = false;
    Result m_result = Result::InProgress;
    long m_status = 0;
    std::string m_error;
    std::string m_response;
    std::vector<std::pair<std::string, std::string>> m_responseHeaders;
    double m_downloadTotal = 0;
    double m_downloadNow = 0;
};

class Http {
public:
    // Advances every transfer and finishes those that ended. The "[Http]" object calls it once per
    // frame; a program without frames may call it by hand.
    static void Poll();
    static size_t ActiveCount();
    static void AbortAll();

    // Whether the device can reach a network. Read the machine's interfaces unless a provider is
    // set (tests); a null provider restores the machine's.
    static NetworkReachability Reachability();
    static void SetReachabilityProvider(std::function<NetworkReachability()> provider);
};

} // namespace engine
