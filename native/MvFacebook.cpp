#include "native/MvFacebook.h"

#include "framework/JsonHelper.h"
#include "native/JavaClasses.h"
#include "native/NativeCall.h"
#include "native/VxNimboMessenger.h"
#include "native/XkJni.h"

namespace {
using NC = NativeCall;
using JavaClasses::kNimboFB;

// The subscriber key of the login handler on the receiver's event.
const int kLoginKey = 0;
const void* LoginSubscriber() {
    return &MvFacebook::eventLogin;
}

std::optional<std::string> Text(const JsonData& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}
} // namespace

MvFacebook::Token::Token(const std::string& json) {
    if (json.size() <= 2) return;
    auto parsed = JsonHelper::ToObject(json);
    if (!parsed || !parsed->is_object() || !parsed->contains("userID") || !parsed->contains("tokenString"))
        return;
    userId = Text(*parsed, "userID");
    token = Text(*parsed, "tokenString");
}

bool MvFacebook::ISFacebookSupported() {
    return MvFacebook_Android::ISFacebookSupported();
}
bool MvFacebook::IsLogin() {
    return MvFacebook_Android::IsLogin();
}
std::string MvFacebook::GetToken() {
    return MvFacebook_Android::GetToken().value_or("");
}

void MvFacebook::Login(const std::string& permissions) {
    VxNimboMessenger::eventPlatformLogin.Set(LoginSubscriber(), &OnLogin, kLoginKey);
    XkJni::IsPausedByApp(true);
    MvFacebook_Android::Login(permissions);
}

void MvFacebook::OnLogin(const std::string& message) {
    VxNimboMessenger::eventPlatformLogin.Remove(LoginSubscriber(), kLoginKey);
    if (eventLogin.Empty()) return;
    eventLogin.Invoke(Token(message));
}

void MvFacebook::Logout() {
    MvFacebook_Android::Logout();
}
void MvFacebook::FetchFriends(int limit, const std::string& parameters) {
    MvFacebook_Android::FetchFriends(limit, parameters);
}
void MvFacebook::LogEvent(const std::string& eventId, const std::string& parameters) {
    MvFacebook_Android::LogEvent(eventId, parameters);
}

bool MvFacebook_Android::ISFacebookSupported() {
    return NC::Bool(kNimboFB, "ISFacebookSupported");
}
bool MvFacebook_Android::IsLogin() {
    return NC::Bool(kNimboFB, "isLogin");
}
std::optional<std::string> MvFacebook_Android::GetToken() {
    return NC::String(kNimboFB, "getToken");
}
void MvFacebook_Android::Login(const std::string& permissions) {
    NC::Void(kNimboFB, "login", {NC::Str(permissions)});
}
void MvFacebook_Android::Logout() {
    NC::Void(kNimboFB, "logout");
}
void MvFacebook_Android::FetchFriends(int limit, const std::string& parameters) {
    NC::Void(kNimboFB, "fetchFriends", {NC::I32(limit), NC::Str(parameters)});
}
void MvFacebook_Android::LogEvent(const std::string& eventId, const std::string& parameters) {
    NC::Void(kNimboFB, "logEvent", {NC::Str(eventId), NC::Str(parameters)});
}
