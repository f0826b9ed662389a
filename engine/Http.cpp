/*
 * Runs HTTP and file transfers on one curl multi handle, without threads. Send sets up a curl
 * handle, puts the request on the active list and makes sure a pump component exists. The pump
 * polls once per frame, curl's callbacks fill the request during that poll, and finished requests
 * leave the list with a result. The list holds shared ownership, so a request outlives its
 * caller's interest while curl still has raw pointers to it.
 */
#include "engine/Http.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
constexpr const char* kChannel = "http";

std::string Lower(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(std::string s) {
    auto notBlank = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notBlank));
    // The reverse search gives the last character that is not blank, and base() the position just
    // after it. For a text of blanks the first erase has already emptied the string.
    s.erase(std::find_if(s.rbegin(), s.rend(), notBlank).base(), s.end());
    return s;
}

// Looks only at the interfaces: one that is up, running, not loopback and has an IPv4 or IPv6
// address is enough. No host is contacted, so a positive answer does not promise that a server can
// be reached.
NetworkReachability MachineReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) ||
            !(i->ifa_flags & IFF_RUNNING))
            continue;
        int family = i->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) up = true;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

std::function<NetworkReachability()>& ReachabilityProvider() {
    static std::function<NetworkReachability()> provider;
    return provider;
}

// Polls the transfers once per frame. Lives on a kept object; when the world ends, so do the
// transfers.
class HttpPump : public Component {
public:
    void OnUpdate() override { Http::Poll(); }
    void OnDestroy() override { Http::AbortAll(); }
};

Handle<HttpPump>& Pump() {
    static Handle<HttpPump> pump;
    return pump;
}

// A living pump is reused. After the world ended and took the pump with it, the next Send creates
// another.
void EnsurePump() {
    if (Pump()) return;
    auto* object = SceneObject::Create("[Http]");
    object->KeepAcrossLoads();
    Pump() = Handle<HttpPump>(object->AddComponent<HttpPump>());
}
} // namespace

// Owns the curl state shared by all requests. It is created on first use, and Send fetches it
// before making an easy handle, so the global initialisation comes first.
struct HttpInternals {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<HttpRequest>> active;

    HttpInternals() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    // Requests are detached before the multi handle is cleaned up, as curl expects. Detaching also
    // clears their pointers, so a request destroyed by the clear below does not call back into
    // this object while it is going away.
    ~HttpInternals() {
        for (auto& r : active)
            Detach(*r);
        active.clear();
        if (multi) curl_multi_cleanup(multi);
    }
    static HttpInternals& Get() {
        static HttpInternals internals;
        return internals;
    }
    // Frees what curl holds for a request. The easy handle goes before the header list, because
    // curl uses the list without copying it. The cleared pointers make a second call do nothing.
    void Detach(HttpRequest& r) {
        if (r.m_easy) {
            curl_multi_remove_handle(multi, static_cast<CURL*>(r.m_easy));
            curl_easy_cleanup(static_cast<CURL*>(r.m_easy));
            r.m_easy = nullptr;
        }
        if (r.m_headerList) {
            curl_slist_free_all(static_cast<curl_slist*>(r.m_headerList));
            r.m_headerList = nullptr;
        }
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<HttpRequest*>(user);
        size_t n = size * count;
        // Tested before appending, so the stored body never exceeds the limit: with a limit of 100
        // and 90 bytes held, a piece of 20 is dropped whole. The flag lets Poll tell this case
        // from other write errors.
        if (r->m_response.size() + n > r->m_maxBytes) {
            r->m_tooLarge = true;
            return 0; // stops the transfer
        }
        r->m_response.append(data, n);
        return n;
    }
    // Called by curl for each header line. The split is at the first colon, so a value such as
    // "10:30" stays whole, and trimming removes the line break. Lines without a colon, such as the
    // blank one that ends the headers, are ignored.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<HttpRequest*>(user);
        size_t n = size * count;
        std::string line(data, n);
        if (line.rfind("HTTP/", 0) == 0) {
            r->m_responseHeaders.clear(); // a new response (after a redirect or a 100)
            return n;
        }
        auto colon = line.find(':');
        if (colon != std::string::npos && colon > 0)
            r->m_responseHeaders.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        return n;
    }
    // The total is 0 while the server has not told the size, which Progress reports as 0.
    // Returning 0 lets the transfer continue.
    static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
        auto* r = static_cast<HttpRequest*>(user);
        r->m_downloadTotal = static_cast<double>(dlTotal);
        r->m_downloadNow = static_cast<double>(dlNow);
        return 0;
    }
};

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url) {
    return std::make_shared<HttpRequest>("GET", url);
}

std::shared_ptr<HttpRequest> HttpRequest::Post(const std::string& url, std::string body,
                                               const std::string& contentType) {
    auto r = std::make_shared<HttpRequest>("POST", url);
    r->m_body = std::move(body);
    // Without this header curl labels a POST body as form data.
    if (!contentType.empty()) r->SetRequestHeader("Content-Type", contentType);
    return r;
}

HttpRequest::HttpRequest(std::string method, std::string url)
    : m_method(std::move(method)), m_url(std::move(url)) {}

HttpRequest::~HttpRequest() {
    // The test keeps a request that was never sent from creating the shared curl state just to be
    // destroyed.
    if (m_easy || m_headerList) HttpInternals::Get().Detach(*this);
}

void HttpRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    // Header injection through a line break is refused.
    if (name.find_first_of("\r\n:") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos) {
        Log::Error(kChannel, "refused request header " + name);
        return;
    }
    m_headers.emplace_back(name, value);
}

float HttpRequest::Progress() const {
    // Comes first because a response of unknown size would otherwise stay at 0 even when complete.
    if (m_result == Result::Success) return 1.f;
    if (m_downloadTotal <= 0) return 0.f;
    return static_cast<float>(std::clamp(m_downloadNow / m_downloadTotal, 0.0, 1.0));
}

// Names are compared without regard to case. When a header occurs more than once, the last value
// is returned.
std::optional<std::string> HttpRequest::GetResponseHeader(const std::string& name) const {
    std::string wanted = Lower(name);
    std::optional<std::string> found;
    for (auto& [k, v] : m_responseHeaders)
        if (Lower(k) == wanted) found = v;
    return found;
}

// Ends a request with its outcome. The curl handle is gone afterwards, so anything wanted from it
// must be read before. The caller takes the request off the active list and holds a reference
// during the call.
void HttpRequest::Finish(Result result, long status, std::string error) {
    HttpInternals::Get().Detach(*this);
    m_status = status;
    m_error = std::move(error);
    m_result = result;
}

std::shared_ptr<HttpRequest> HttpRequest::Send() {
    auto self = shared_from_this();
    // A request runs once; sending it again returns the same object, with its result if it has
    // one.
    if (m_sent) return self;
    m_sent = true;
    // A file address is read only when it names a regular file: a FIFO or a device would hold
    // the transfer (and the frame that polls it) for ever.
    if (m_url.rfind("file://", 0) == 0) {
        std::string path;
        for (size_t i = 7; i < m_url.size(); ++i) {
            auto hex = [](char c) {
                return std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                       : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                       : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                   : -1;
            };
            // Decodes percent escapes so that the check looks at the decoded path: "%20" gives 2 *
            // 16 + 0 = 32, a space. A percent sign without two hex digits after it is kept as it
            // stands.
            if (m_url[i] == '%' && i + 2 < m_url.size() && hex(m_url[i + 1]) >= 0 && hex(m_url[i + 2]) >= 0) {
                path.push_back(static_cast<char>(hex(m_url[i + 1]) * 16 + hex(m_url[i + 2])));
                i += 2;
            } else {
                path.push_back(m_url[i]);
            }
        }
        const size_t limit = m_maxBytes > 0 ? m_maxBytes : Files::kMaxReadBytes;
        // A missing file passes this test and is left for curl to report as a failed transfer.
        if (Files::Exists(path) && !Files::IsReadableFile(path, limit)) {
            Finish(Result::ConnectionError, 0,
                   "not a regular file of at most " + std::to_string(limit) + " bytes");
            return self;
        }
    }
    auto& in = HttpInternals::Get();
    CURL* easy = curl_easy_init();
    if (!easy || !in.multi) {
        if (easy) curl_easy_cleanup(easy);
        Finish(Result::ConnectionError, 0, "cannot start a transfer");
        return self;
    }
    m_easy = easy;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A file address works when asked for directly, but a server cannot redirect a request to one.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "solitaire/1.0");
    // Curl wants whole milliseconds, so 2.5 seconds become 2500. At zero or below no overall limit
    // is set.
    if (m_timeout > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(m_timeout * 1000));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpInternals::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpInternals::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpInternals::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    // Curl calls the progress function only when this is switched off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    if (m_method == "POST") {
        // The size has to be set before the copy. Otherwise curl measures the body as a C string
        // and cuts it at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, m_body.c_str());
    } else if (m_method != "GET") {
        // Only the method's name is replaced. A body still travels as post data, under the other
        // name.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, m_method.c_str());
        if (!m_body.empty()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, m_body.c_str());
        }
    }
    curl_slist* list = nullptr;
    for (auto& [k, v] : m_headers)
        list = curl_slist_append(list, (k + ": " + v).c_str());
    if (list) {
        // Curl reads the list during the transfer, so the request keeps it until Detach.
        m_headerList = list;
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    }
    if (curl_multi_add_handle(in.multi, easy) != CURLM_OK) {
        Finish(Result::ConnectionError, 0, "cannot start a transfer");
        return self;
    }
    in.active.push_back(self);
    EnsurePump();
    return self;
}

void HttpRequest::Abort() {
    if (IsDone()) return;
    // Erasing from the active list may drop the last other reference, so this one keeps the
    // request alive through Finish.
    auto self = shared_from_this();
    auto& active = HttpInternals::Get().active;
    std::erase(active, self);
    Finish(Result::Aborted, 0, "aborted");
}

void Http::Poll() {
    auto& in = HttpInternals::Get();
    if (!in.multi || in.active.empty()) return;
    int running = 0;
    // Does the work that is ready and returns without waiting. The body, header and progress
    // callbacks run inside this call.
    curl_multi_perform(in.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(in.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        // Copied now, because the message is no longer valid once Finish has removed the handle.
        CURLcode code = msg->data.result;
        auto it = std::find_if(in.active.begin(), in.active.end(),
                               [&](const std::shared_ptr<HttpRequest>& r) { return r->m_easy == easy; });
        if (it == in.active.end()) {
            curl_multi_remove_handle(in.multi, easy);
            continue;
        }
        // A copy of the pointer, since the erase destroys the list's own and the request is still
        // needed below.
        std::shared_ptr<HttpRequest> r = *it;
        in.active.erase(it);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // A transfer error outranks the status. After a completed transfer, 404 gives
        // ProtocolError with the text "HTTP/404", but its body remains readable in the request. A
        // file transfer has status 0 and so counts as a success.
        if (code != CURLE_OK) {
            std::string error = r->m_tooLarge ? "response too large" : curl_easy_strerror(code);
            r->Finish(HttpRequest::Result::ConnectionError, status, error);
        } else if (status >= 400) {
            r->Finish(HttpRequest::Result::ProtocolError, status, "HTTP/" + std::to_string(status));
        } else {
            r->Finish(HttpRequest::Result::Success, status, "");
        }
    }
}

size_t Http::ActiveCount() {
    return HttpInternals::Get().active.size();
}

void Http::AbortAll() {
    // The list is taken out first, so the shared one is already empty while the requests are being
    // finished.
    auto active = std::move(HttpInternals::Get().active);
    HttpInternals::Get().active.clear();
    for (auto& r : active)
        r->Finish(HttpRequest::Result::Aborted, 0, "aborted");
}

NetworkReachability Http::Reachability() {
    auto& provider = ReachabilityProvider();
    return provider ? provider() : MachineReachability();
}

void Http::SetReachabilityProvider(std::function<NetworkReachability()> provider) {
    ReachabilityProvider() = std::move(provider);
}

} // namespace engine
