/*
 * Forwards each cloud call by name to the Java cloud class and keeps no state on this side.
 */
#include "native/MvCloud_V2.h"

#include "native/JavaClasses.h"
#include "native/NativeCall.h"

void MvCloud_V2::Start(const std::string& appId) {
    NativeCall::Void(JavaClasses::kMorvelCloud, "start", {NativeCall::Str(appId)});
}

bool MvCloud_V2::IsAuthorized() {
    return NativeCall::Bool(JavaClasses::kMorvelCloud, "isAuthorized");
}

// A call that yields no text becomes "", so callers test for empty.
std::string MvCloud_V2::GetUserId() {
    return NativeCall::String(JavaClasses::kMorvelCloud, "getUserId").value_or("");
}

void MvCloud_V2::AuthFacebook(const std::string& token, const std::string& extra) {
    NativeCall::Void(JavaClasses::kMorvelCloud, "authFacebook",
                     {NativeCall::Str(token), NativeCall::Str(extra)});
}
