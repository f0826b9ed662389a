#include "online/QoIServer.h"

#include "app/QoAppConfig.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "native/XkJni.h"
#include "online/Network.h"

namespace {
constexpr const char* kChannel = "server";

std::string Normalise(std::string address) {
    while (!address.empty() && (address.back() == '/' || address.back() == ' '))
        address.pop_back();
    if (address.empty()) return {};
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) {
        static std::string reported;
        if (reported != address) engine::Log::Error(kChannel, "game server address refused: " + address);
        reported = address;
        return {};
    }
    return address;
}

std::optional<std::string> AddressFromFile() {
    const std::string path = engine::Files::Join(engine::Files::DataDir(), QoIServer::kAddressFile);
    if (engine::Files::DataDir().empty() || !engine::Files::Exists(path)) return std::nullopt;
    auto text = engine::Files::ReadFile(path, engine::Json::kMaxBytes);
    auto json = text ? JsonHelper::ToObject(*text) : std::nullopt;
    if (!json || !json->is_object()) {
        engine::Log::Error(kChannel, std::string(QoIServer::kAddressFile) + " is not a JSON object; ignored");
        return std::nullopt;
    }
    return JsonHelper::GetString(*json, "address", "");
}
// The server's error report in a reply: the text of a string "err"; any other "err" member (a
// number, an object, null...) is a malformed report and is an error all the same, never a success.
std::optional<std::string> ErrorOf(const JsonData& reply) {
    if (!reply.is_object()) return std::nullopt;
    auto err = reply.find("err");
    if (err == reply.end()) return std::nullopt;
    if (err->is_string()) return err->get<std::string>();
    std::string shown = err->dump();
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    return "malformed err " + shown;
}

} // namespace

void QoIServer::OnDestroy() {
    if (s_current.Get() != this) return;
    s_current = {};
    eventKeyInvalid.Clear();
    eventAuthFacebook.Clear();
    eventMail.Clear();
    eventSendMail.Clear();
    eventDeleteMail.Clear();
    eventUserSaveData.Clear();
    eventSetName.Clear();
}

std::string QoIServer::BaseAddress() {
    if (auto fromFile = AddressFromFile()) return Normalise(*fromFile);
    return Normalise(QoAppConfig::GetGameFunctionSettingString(kAddressKey, std::string()).value_or(""));
}

JsonData QoIServer::WithDeviceUid(JsonData body) {
    if (!body.is_object()) body = JsonData::object();
    body["uid"] = XkJni::GetDeviceId().value_or("");
    return body;
}

// ---- the functions ----

engine::Routine QoIServer::AuthFacebookRoutine(std::string facebookUid, std::string token) {
    JsonData body = JsonData::object();
    body["uid"] = facebookUid;
    body["token"] = token;
    return Request("/_auth/facebook", std::move(body), &eventAuthFacebook);
}
engine::Routine QoIServer::ReadMailRoutine() {
    return Request("/user/mail", WithDeviceUid({}), &eventMail);
}
engine::Routine QoIServer::SendMailRoutine(JsonData body) {
    return Request("/user/send_mail", WithDeviceUid(std::move(body)), &eventSendMail);
}
engine::Routine QoIServer::DeleteMailRoutine(JsonData body) {
    return Request("/user/del_mail", WithDeviceUid(std::move(body)), &eventDeleteMail);
}
engine::Routine QoIServer::SetNameRoutine(JsonData body) {
    return Request("/user/set_name", WithDeviceUid(std::move(body)), &eventSetName);
}
engine::Routine QoIServer::QueryRewardsRoutine() {
    return Request("/user/info_data", WithDeviceUid({}), &eventRewardData);
}
engine::Routine QoIServer::GetRewardsRoutine(int rewardId) {
    JsonData body = WithDeviceUid({});
    body["id"] = rewardId;
    return Request("/user/get_reward", std::move(body), &eventGetRewards);
}

void QoIServer::AuthFacebook(const std::string& facebookUid, const std::string& token) {
    StartRoutine(AuthFacebookRoutine(facebookUid, token));
}
void QoIServer::ReadMail() {
    StartRoutine(ReadMailRoutine());
}
void QoIServer::SendMail(const JsonData& body) {
    StartRoutine(SendMailRoutine(body));
}
void QoIServer::DeleteMail(const JsonData& body) {
    StartRoutine(DeleteMailRoutine(body));
}
void QoIServer::SetName(const JsonData& body) {
    StartRoutine(SetNameRoutine(body));
}
void QoIServer::QueryRewards() {
    StartRoutine(QueryRewardsRoutine());
}
void QoIServer::GetRewards(int rewardId) {
    StartRoutine(GetRewardsRoutine(rewardId));
}

// ---- one request ----

engine::Routine QoIServer::Request(std::string path, JsonData body, ServerEvent* event) {
    const std::string base = BaseAddress();
    if (base.empty()) {
        // No server configured: fail at once, quietly.
        event->Invoke(std::nullopt, std::string(kOfflineError), body);
        co_return;
    }
    auto request = Network::PostJsonRequest(base + path, engine::Json::Dump(body));
    request->SetTimeout(TimeoutSeconds());
    request->Send();
    co_await engine::WaitDone(request);
    HandleReply(*request, *event, body);
}

void QoIServer::HandleReply(const engine::HttpRequest& request, ServerEvent& event,
                            const JsonData& postData) {
    std::optional<std::string> error;
    if (!request.Succeeded()) {
        error = request.Error().empty() ? std::string("HTTP error") : request.Error();
        if (request.GetResult() == engine::HttpRequest::Result::ProtocolError && request.Error().empty())
            error = "HTTP " + std::to_string(request.ResponseCode());
    } else if (request.Body().empty()) {
        event.Invoke(std::nullopt, std::nullopt, postData);
        return;
    } else {
        auto parsed = JsonHelper::ToObject(request.Body());
        if (!parsed) {
            error = "JsonException";
        } else if (auto err = ErrorOf(*parsed)) {
            error = std::move(err);
        } else {
            event.Invoke(parsed, std::nullopt, postData);
            return;
        }
    }
    engine::Log::Warning(kChannel, request.Url() + ": " + *error);
    event.Invoke(std::nullopt, error, postData);
}
