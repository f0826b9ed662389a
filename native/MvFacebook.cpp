/*
 * Passes the social-login calls by name to their Java class and holds no login state itself, so
 * IsLogin and GetToken ask Java at each call.
 */
#include "native/MvFacebook.h"

#include "native/JavaClasses.h"
#include "native/NativeCall.h"

bool MvFacebook::ISFacebookSupported() {
    return NativeCall::Bool(JavaClasses::kNimboFB, "ISFacebookSupported");
}

bool MvFacebook::IsLogin() {
    return NativeCall::Bool(JavaClasses::kNimboFB, "isLogin");
}

void MvFacebook::Login(const std::string& permissions) {
    NativeCall::Void(JavaClasses::kNimboFB, "login", {NativeCall::Str(permissions)});
}

// A missing token and an empty one look the same to the caller: both come back as "".
std::string MvFacebook::GetToken() {
    return NativeCall::String(JavaClasses::kNimboFB, "getToken").value_or("");
}

void MvFacebook::Logout() {
    NativeCall::Void(JavaClasses::kNimboFB, "logout");
}

void MvFacebook::LogEvent(const std::string& eventId, const std::string& parameters) {
    NativeCall::Void(JavaClasses::kNimboFB, "logEvent",
                     {NativeCall::Str(eventId), NativeCall::Str(parameters)});
}
