#pragma once
// The game-server client's request builder, next to QoIServer on "Global". It makes the JSON
// posts of the client and keeps the older text post with a completion callback.
#include "engine/Http.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <string>

class Network : public engine::Component {
public:
    // The finished request and the id the caller gave it.
    using OnNetworkResponse =
        std::function<void(const std::shared_ptr<engine::HttpRequest>&, const std::string&)>;

    static Network* current() { return s_current.Get(); }
    void OnCreate() override { s_current = engine::Handle<Network>(this); }
    void OnDestroy() override;

    // A POST of the text as UTF-8 with "Content-Type: application/json"; not sent yet.
    static std::shared_ptr<engine::HttpRequest> PostJsonRequest(const std::string& address,
                                                                const std::string& json);

    // Posts the text with no header of its own and calls back with the finished request.
    void DoPost(const std::string& address, const std::string& text, OnNetworkResponse callback,
                const std::string& requestId);
    engine::Routine Post(std::string address, std::string text, OnNetworkResponse callback,
                         std::string requestId);

private:
    static inline engine::Handle<Network> s_current;
};
