/*
 * Each SdkTA method forwards to its SdkTA_Android namesake, which packs the arguments and makes
 * one static Java call on kTA. No state is kept and no argument is checked. TAData's upload switch
 * is not consulted here either: TAData::Event::Send tests it before calling Track, while property
 * calls arrive whatever its value.
 */
#include "native/SdkTA.h"

#include "native/JavaClasses.h"
#include "native/NativeCall.h"

using JavaClasses::kTA;
using NC = NativeCall;

bool SdkTA::GetIsEnabled() {
    return SdkTA_Android::GetIsEnabled();
}
void SdkTA::Enable(bool enabled) {
    SdkTA_Android::Enable(enabled);
}
std::string SdkTA::GetDistinctId() {
    return SdkTA_Android::GetDistinctId();
}
void SdkTA::Logout() {
    SdkTA_Android::Logout();
}
void SdkTA::Login(const std::string& accountId) {
    SdkTA_Android::Login(accountId);
}
// The properties are JSON text that the caller has already serialised; they are passed on
// unparsed.
void SdkTA::Track(const std::string& eventName, const std::string& properties) {
    SdkTA_Android::Track(eventName, properties);
}
void SdkTA::SetSuperProperties(const std::string& json) {
    SdkTA_Android::SetSuperProperties(json);
}
void SdkTA::UserSet(const std::string& json) {
    SdkTA_Android::UserSet(json);
}
void SdkTA::UserSetOnce(const std::string& json) {
    SdkTA_Android::UserSetOnce(json);
}
void SdkTA::UserAdd(const std::string& json) {
    SdkTA_Android::UserAdd(json);
}

// Java methods are named by string, here "isUserEnabled" rather than the C++ name, so the C++
// compiler does not notice a mismatch.
bool SdkTA_Android::GetIsEnabled() {
    return NC::Bool(kTA, "isUserEnabled");
}
void SdkTA_Android::Enable(bool enabled) {
    NC::Void(kTA, "userEnable", {NC::Flag(enabled)});
}
// An empty string stands for no answer from Java.
std::string SdkTA_Android::GetDistinctId() {
    return NC::String(kTA, "getDistinctId").value_or("");
}
void SdkTA_Android::Logout() {
    NC::Void(kTA, "logout");
}
void SdkTA_Android::Login(const std::string& accountId) {
    NC::Void(kTA, "login", {NC::Str(accountId)});
}
void SdkTA_Android::Track(const std::string& eventName, const std::string& properties) {
    NC::Void(kTA, "track", {NC::Str(eventName), NC::Str(properties)});
}
void SdkTA_Android::SetSuperProperties(const std::string& json) {
    NC::Void(kTA, "setSuperProperties", {NC::Str(json)});
}
void SdkTA_Android::UserSet(const std::string& json) {
    NC::Void(kTA, "userSet", {NC::Str(json)});
}
void SdkTA_Android::UserSetOnce(const std::string& json) {
    NC::Void(kTA, "userSetOnce", {NC::Str(json)});
}
void SdkTA_Android::UserAdd(const std::string& json) {
    NC::Void(kTA, "userAdd", {NC::Str(json)});
}
