#include "online/Network.h"

#include "online/QoIServer.h"

void Network::OnDestroy() {
    if (s_current.Get() == this) s_current = {};
}

std::shared_ptr<engine::HttpRequest> Network::PostJsonRequest(const std::string& address,
                                                              const std::string& json) {
    auto request = std::make_shared<engine::HttpRequest>("POST", address);
    request->SetBody(json);
    request->SetRequestHeader("Content-Type", "application/json");
    request->SetMaxResponseBytes(QoIServer::kMaxReplyBytes);
    return request;
}

void Network::DoPost(const std::string& address, const std::string& text, OnNetworkResponse callback,
                     const std::string& requestId) {
    StartRoutine(Post(address, text, std::move(callback), requestId));
}

engine::Routine Network::Post(std::string address, std::string text, OnNetworkResponse callback,
                              std::string requestId) {
    auto request = std::make_shared<engine::HttpRequest>("POST", address);
    request->SetBody(std::move(text));
    request->SetTimeout(QoIServer::TimeoutSeconds());
    request->SetMaxResponseBytes(QoIServer::kMaxReplyBytes);
    request->Send();
    co_await engine::WaitDone(request);
    if (callback) callback(request, requestId);
}
