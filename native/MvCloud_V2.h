#pragma once
// The cloud front: starts the native cloud-save service, authorises with a social identity, pushes
// and pulls the account and device backups, deletes an account or cancels its deletion, and asks
// for the account status. Every request is answered later by a native message; the front parses
// the answer and raises one of its own events.
#include "engine/Event.h"
#include "framework/JsonHelper.h"

#include <optional>
#include <string>

class MvCloud_V2 {
public:
    // The common members of every reply: {"errcode": number, "err": text}.
    class Response {
    public:
        virtual ~Response() = default;
        int errorCode = 0;
        std::optional<std::string> error;
        virtual bool IsSucceed() const { return errorCode == 0 && (!error || error->empty()); }
    };

    // An authorisation reply: also {"userid": text, "token": text}.
    class AuthData : public Response {
    public:
        std::optional<std::string> userId;
        std::optional<std::string> token;
        bool IsSucceed() const override {
            return Response::IsSucceed() && userId && !userId->empty() && token && !token->empty();
        }
    };

    // A pull or push reply: also {"data": text}, the backup as a JSON text.
    class CloudData : public Response {
    public:
        std::optional<std::string> data;
        // No stored backup: no data, or a text shorter than 3 characters.
        bool IsEmpty() const { return !data || data->size() < 3; }
        // The data parsed on the first successful read and kept; null while data is not JSON.
        const JsonData* Json() const;

    private:
        mutable std::optional<JsonData> m_json;
    };

    using AccountHandleCallback = engine::Event<const JsonData*>;
    using AuthCallback = engine::Event<const AuthData&>;
    using CloudDataCallback = engine::Event<const CloudData&>;

    static inline AccountHandleCallback eventCloudAuth;
    static inline AuthCallback eventAuth;
    static inline AccountHandleCallback eventCloudPull;
    static inline CloudDataCallback eventPullData;
    static inline CloudDataCallback eventPushData;
    static inline CloudDataCallback eventPullDeviceData;
    static inline CloudDataCallback eventPushDeviceData;
    static inline AccountHandleCallback eventDeleteAccount;
    static inline AccountHandleCallback eventCancelDeleteAccount;
    static inline AccountHandleCallback eventAccountStatusInfo;

    // Attaches the front's handlers to the receiver's cloud events (once, however often it is
    // called), then starts the native service with the application id.
    static void Start(const std::string& appId);
    static void SetCloudUrl(bool debug);
    static bool IsAuthorized();
    // The cloud user id, empty when there is none.
    static std::string GetUserId();
    static void AuthFacebook(const std::string& facebookUserId, const std::string& facebookToken);
    static void PullData();
    static void PushData(const std::string& backup, bool manual);
    static void PullDeviceData(const std::string& deviceId);
    static void PushDeviceData(const std::string& deviceId, const std::string& backup);
    static void DeleteAccount();
    static void CancelDeleteAccount();
    static void GetAccountStatus();

    // The answers of the receiver's messages.
    static void OnAuth(const std::string& message);
    static void OnPullData(const std::string& message);
    static void OnPushData(const std::string& message);
    static void OnPullDeviceData(const std::string& message);
    static void OnPushDeviceData(const std::string& message);
    static void OnDeleteAccount(const std::string& message);
    static void OnCancelDeleteAccount(const std::string& message);
    static void OnAccountStatusInfo(const std::string& message);

    // Forgets every subscriber (tests).
    static void ClearEvents();
};

// The Java calls of the cloud front.
class MvCloud_V2_Android {
public:
    static void Start(const std::string& appId);
    static void SetCloudUrl(bool debug);
    static bool IsAuthorized();
    static std::string GetUserId();
    static void AuthFacebook(const std::string& facebookUserId, const std::string& facebookToken);
    static void PullData();
    static void PushData(const std::string& backup, bool manual);
    static void PullDeviceData(const std::string& deviceId);
    static void PushDeviceData(const std::string& deviceId, const std::string& backup);
    static void DeleteAccount();
    static void CancelDeleteAccount();
    static void GetAccountStatus();
};
