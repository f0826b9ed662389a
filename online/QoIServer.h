#pragma once
// The game-server client: one POST of a JSON body per server function, each run as a routine on
// this component, each answered through an event of its own. It lives on the process-wide object
// "Global" from the start of scene "game".
//
// The server's base address is a setting: "game-server.json" of the data folder
// ({"address": "https://host"}) when present, else the remote configuration value "game_server".
// Empty by default: then every request fails at once with the error "offline", and the features
// that need the server stay quiet. Replies are limited in size and time.
//
// A reply is an error when the request failed, when its body is not JSON ("JsonException"), or when
// it is an object with an "err" member: a string "err" gives its text, and an "err" of any other
// kind (5, true, null, {}) is a malformed error report, an error too (a plain reading of "err"
// would take those for success). An empty body is a success without a result; what counts as a
// confirmation beyond that is for each function's user (a reward claim wants an object).
#include "engine/Event.h"
#include "engine/Http.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/JsonHelper.h"

#include <optional>
#include <string>

class QoIServer : public engine::Component {
public:
    // (result: the parsed reply or none, error: text or none, postData: the object that was posted)
    using ServerEvent =
        engine::Event<const std::optional<JsonData>&, const std::optional<std::string>&, const JsonData&>;

    static constexpr double kTimeoutSeconds = 60;
    static constexpr size_t kMaxReplyBytes = 256 * 1024; // mail and rewards are a few kilobytes
    static constexpr const char* kOfflineError = "offline";
    static constexpr const char* kAddressFile = "game-server.json";
    static constexpr const char* kAddressKey = "game_server";

    static QoIServer* current() { return s_current.Get(); }
    void OnCreate() override { s_current = engine::Handle<QoIServer>(this); }
    void OnDestroy() override;

    static inline engine::Event<> eventKeyInvalid; // never raised
    static inline ServerEvent eventAuthFacebook;
    static inline ServerEvent eventMail;
    static inline ServerEvent eventSendMail;
    static inline ServerEvent eventDeleteMail;
    static inline ServerEvent eventUserSaveData; // never raised
    static inline ServerEvent eventSetName;
    static inline ServerEvent eventRewardData;
    static inline ServerEvent eventGetRewards;

    // The base address in use (scheme and host, no trailing slash), or empty when none is set or
    // the setting is not an http(s) address.
    static std::string BaseAddress();
    // How long a request may take (60 s; tests shorten it).
    static double TimeoutSeconds() { return s_timeoutSeconds; }
    static void SetTimeoutSeconds(double seconds) { s_timeoutSeconds = seconds; }

    // Each function starts its routine on this component; the ...Routine form gives the routine
    // to a caller that starts it itself.
    void AuthFacebook(const std::string& facebookUid, const std::string& token);
    void ReadMail();
    void SendMail(const JsonData& body);
    void DeleteMail(const JsonData& body);
    void SetName(const JsonData& body);
    void QueryRewards();
    void GetRewards(int rewardId);

    static engine::Routine AuthFacebookRoutine(std::string facebookUid, std::string token);
    static engine::Routine ReadMailRoutine();
    static engine::Routine SendMailRoutine(JsonData body);
    static engine::Routine DeleteMailRoutine(JsonData body);
    static engine::Routine SetNameRoutine(JsonData body);
    static engine::Routine QueryRewardsRoutine();
    static engine::Routine GetRewardsRoutine(int rewardId);

    // Turns a finished request into the event's arguments and raises it (public for the tests of
    // the reply rules).
    static void HandleReply(const engine::HttpRequest& request, ServerEvent& event, const JsonData& postData);

private:
    // A body with "uid" set last to the device id (an object is made when the caller gave none).
    static JsonData WithDeviceUid(JsonData body);
    static engine::Routine Request(std::string path, JsonData body, ServerEvent* event);

    static inline engine::Handle<QoIServer> s_current;
    static inline double s_timeoutSeconds = kTimeoutSeconds;
};
