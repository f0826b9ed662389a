#include "native/MvCloud_V2.h"

#include "native/JavaClasses.h"
#include "native/NativeCall.h"
#include "native/VxNimboMessenger.h"

namespace {
using NC = NativeCall;
using JavaClasses::kMorvelCloud;

// The subscriber key of the front's handlers on the receiver's events.
const int kFrontKey = 0;

std::optional<JsonData> Parse(const std::string& message) {
    return JsonHelper::ToObject(message);
}

// Fills the common members from a parsed reply, or marks an unreadable one with -1. A reply that
// parses but is no object (an array, a number) is unreadable too.
const JsonData* Fill(MvCloud_V2::Response& record, const std::optional<JsonData>& parsed) {
    if (!parsed || !parsed->is_object()) {
        record.errorCode = -1;
        return nullptr;
    }
    const JsonData& o = *parsed;
    if (o.contains("errcode")) {
        const JsonData& code = o["errcode"];
        record.errorCode = code.is_number() ? static_cast<int>(JsonHelper::GetInt(&o, "errcode", 0)) : 0;
    }
    if (o.contains("err"))
        record.error = o["err"].is_string() ? std::optional(o["err"].get<std::string>()) : std::nullopt;
    return &o;
}

std::optional<std::string> Text(const JsonData& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

MvCloud_V2::CloudData MakeCloudData(const std::optional<JsonData>& parsed) {
    MvCloud_V2::CloudData record;
    if (const JsonData* o = Fill(record, parsed)) record.data = Text(*o, "data");
    return record;
}

void RaiseCloudData(const MvCloud_V2::CloudDataCallback& event, const std::string& message) {
    if (event.Empty()) return;
    event.Invoke(MakeCloudData(Parse(message)));
}

void RaiseObject(const MvCloud_V2::AccountHandleCallback& event, const std::string& message) {
    if (event.Empty()) return;
    auto parsed = Parse(message);
    event.Invoke(parsed ? &*parsed : nullptr);
}
} // namespace

const JsonData* MvCloud_V2::CloudData::Json() const {
    if (!m_json && data) {
        if (auto parsed = JsonHelper::ToObject(*data)) m_json = std::move(*parsed);
    }
    return m_json ? &*m_json : nullptr;
}

void MvCloud_V2::Start(const std::string& appId) {
    VxNimboMessenger::eventCloudAuth.Set(&eventCloudAuth, &OnAuth, kFrontKey);
    VxNimboMessenger::eventCloudPullData.Set(&eventCloudPull, &OnPullData, kFrontKey);
    VxNimboMessenger::eventCloudPushData.Set(&eventPushData, &OnPushData, kFrontKey);
    VxNimboMessenger::eventCloudPullDeviceData.Set(&eventPullDeviceData, &OnPullDeviceData, kFrontKey);
    VxNimboMessenger::eventCloudPushDeviceData.Set(&eventPushDeviceData, &OnPushDeviceData, kFrontKey);
    VxNimboMessenger::eventCloudDeleteAccount.Set(&eventDeleteAccount, &OnDeleteAccount, kFrontKey);
    VxNimboMessenger::eventCloudCancelDeleteAccount.Set(&eventCancelDeleteAccount, &OnCancelDeleteAccount,
                                                        kFrontKey);
    VxNimboMessenger::eventCloudAccountStatusInfo.Set(&eventAccountStatusInfo, &OnAccountStatusInfo,
                                                      kFrontKey);
    MvCloud_V2_Android::Start(appId);
}

void MvCloud_V2::SetCloudUrl(bool debug) {
    MvCloud_V2_Android::SetCloudUrl(debug);
}
bool MvCloud_V2::IsAuthorized() {
    return MvCloud_V2_Android::IsAuthorized();
}
std::string MvCloud_V2::GetUserId() {
    return MvCloud_V2_Android::GetUserId();
}
void MvCloud_V2::AuthFacebook(const std::string& facebookUserId, const std::string& facebookToken) {
    MvCloud_V2_Android::AuthFacebook(facebookUserId, facebookToken);
}
void MvCloud_V2::PullData() {
    MvCloud_V2_Android::PullData();
}
void MvCloud_V2::PushData(const std::string& backup, bool manual) {
    MvCloud_V2_Android::PushData(backup, manual);
}
void MvCloud_V2::PullDeviceData(const std::string& deviceId) {
    MvCloud_V2_Android::PullDeviceData(deviceId);
}
void MvCloud_V2::PushDeviceData(const std::string& deviceId, const std::string& backup) {
    MvCloud_V2_Android::PushDeviceData(deviceId, backup);
}
void MvCloud_V2::DeleteAccount() {
    MvCloud_V2_Android::DeleteAccount();
}
void MvCloud_V2::CancelDeleteAccount() {
    MvCloud_V2_Android::CancelDeleteAccount();
}
void MvCloud_V2::GetAccountStatus() {
    MvCloud_V2_Android::GetAccountStatus();
}

void MvCloud_V2::OnAuth(const std::string& message) {
    auto parsed = Parse(message);
    if (!eventCloudAuth.Empty()) eventCloudAuth.Invoke(parsed ? &*parsed : nullptr);
    if (eventAuth.Empty()) return;
    AuthData record;
    if (const JsonData* o = Fill(record, parsed)) {
        if (o->contains("userid")) record.userId = Text(*o, "userid");
        if (o->contains("token")) record.token = Text(*o, "token");
    }
    eventAuth.Invoke(record);
}

void MvCloud_V2::OnPullData(const std::string& message) {
    auto parsed = Parse(message);
    if (!eventCloudPull.Empty()) eventCloudPull.Invoke(parsed ? &*parsed : nullptr);
    if (eventPullData.Empty()) return;
    eventPullData.Invoke(MakeCloudData(parsed));
}

void MvCloud_V2::OnPushData(const std::string& message) {
    RaiseCloudData(eventPushData, message);
}
void MvCloud_V2::OnPullDeviceData(const std::string& message) {
    RaiseCloudData(eventPullDeviceData, message);
}
void MvCloud_V2::OnPushDeviceData(const std::string& message) {
    RaiseCloudData(eventPushDeviceData, message);
}
void MvCloud_V2::OnDeleteAccount(const std::string& message) {
    RaiseObject(eventDeleteAccount, message);
}
void MvCloud_V2::OnCancelDeleteAccount(const std::string& message) {
    RaiseObject(eventCancelDeleteAccount, message);
}
void MvCloud_V2::OnAccountStatusInfo(const std::string& message) {
    RaiseObject(eventAccountStatusInfo, message);
}

void MvCloud_V2::ClearEvents() {
    for (auto* e : {&eventCloudAuth, &eventCloudPull, &eventDeleteAccount, &eventCancelDeleteAccount,
                    &eventAccountStatusInfo})
        e->Clear();
    eventAuth.Clear();
    for (auto* e : {&eventPullData, &eventPushData, &eventPullDeviceData, &eventPushDeviceData})
        e->Clear();
}

void MvCloud_V2_Android::Start(const std::string& appId) {
    NC::Void(kMorvelCloud, "start", {NC::Str(appId)});
}
void MvCloud_V2_Android::SetCloudUrl(bool debug) {
    NC::Void(kMorvelCloud, "setCloudUrl", {NC::Flag(debug)});
}
bool MvCloud_V2_Android::IsAuthorized() {
    return NC::Bool(kMorvelCloud, "isAuthorized");
}
std::string MvCloud_V2_Android::GetUserId() {
    return NC::String(kMorvelCloud, "getUserId").value_or("");
}
void MvCloud_V2_Android::AuthFacebook(const std::string& facebookUserId, const std::string& facebookToken) {
    NC::Void(kMorvelCloud, "authFacebook", {NC::Str(facebookUserId), NC::Str(facebookToken)});
}
void MvCloud_V2_Android::PullData() {
    NC::Void(kMorvelCloud, "pullData");
}
void MvCloud_V2_Android::PushData(const std::string& backup, bool manual) {
    NC::Void(kMorvelCloud, "pushData", {NC::Str(backup), NC::Flag(manual)});
}
void MvCloud_V2_Android::PullDeviceData(const std::string& deviceId) {
    NC::Void(kMorvelCloud, "pullDeviceData", {NC::Str(deviceId)});
}
void MvCloud_V2_Android::PushDeviceData(const std::string& deviceId, const std::string& backup) {
    NC::Void(kMorvelCloud, "pushDeviceData", {NC::Str(deviceId), NC::Str(backup)});
}
void MvCloud_V2_Android::DeleteAccount() {
    NC::Void(kMorvelCloud, "deleteAccount");
}
void MvCloud_V2_Android::CancelDeleteAccount() {
    NC::Void(kMorvelCloud, "cancelDeleteAccount");
}
void MvCloud_V2_Android::GetAccountStatus() {
    NC::Void(kMorvelCloud, "getAccountStatus");
}
