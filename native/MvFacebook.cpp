#include "native/MvFacebook.h"

#include "native/JavaClasses.h"
#include "native/NativeCall.h"

void MvFacebook::Logout() {
    NativeCall::Void(JavaClasses::kNimboFB, "logout");
}

void MvFacebook::LogEvent(const std::string& eventId, const std::string& parameters) {
    NativeCall::Void(JavaClasses::kNimboFB, "logEvent",
                     {NativeCall::Str(eventId), NativeCall::Str(parameters)});
}
