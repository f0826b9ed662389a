/*
 * Traffic runs two ways here. Attribution messages come in through OnAttributionChanged, which
 * turns their JSON into a record, keeps it in lastAttribution and raises the change event. Queries
 * and tracking calls go out through SDKAdjust to the same-named SDKAdjust_Android methods, which
 * make one static Java call on kNimboAdjust. The network name cached in s_network comes from the
 * Java query alone; an incoming message does not touch it.
 */
#include "native/SDKAdjust.h"

#include "engine/Log.h"
#include "native/JavaClasses.h"
#include "native/NativeCall.h"

#include <cctype>

// The key is ignored. A message without a "data" object leaves lastAttribution as it was and
// raises nothing.
void SDKAdjust::OnAttributionChanged(const std::string&, const NativeJson::Json& message) {
    const NativeJson::Json* data = nullptr;
    if (message.is_object())
        if (auto it = message.find("data"); it != message.end() && it->is_object()) data = &*it;
    if (!data) {
        engine::Log::Warning("native", "attribution message without a data object; ignored");
        return;
    }
    Attribution record;
    // Three outcomes: an absent key keeps the field's empty string, a text is taken over, and any
    // other type, JSON null included, gives nullopt. With {"network": "abc", "campaign": null},
    // network is "abc", campaign is nullopt and adgroup stays "".
    auto read = [&](const char* key, OptText& field) {
        auto it = data->find(key);
        if (it == data->end()) return;
        field = it->is_string() ? OptText(it->get<std::string>()) : std::nullopt;
    };
    read("tracker_token", record.trackerToken);
    read("tracker_name", record.trackerName);
    read("network", record.network);
    read("campaign", record.campaign);
    read("adgroup", record.adgroup);
    read("creative", record.creative);
    read("click_label", record.clickLabel);
    read("adid", record.adid);
    // Stored before the event, so a handler that reads lastAttribution already finds the new
    // record.
    lastAttribution = record;
    if (!eventAttributionChanged.Empty()) eventAttributionChanged.Invoke(record);
}

void SDKAdjust::AdjustTrackUrl(const std::string& urlTemplate, const std::string& tracker,
                               const OptText& campaign, const std::string& adgroup, const OptText& creative) {
    SDKAdjust_Android::AdjustTrackUrl(urlTemplate, tracker, campaign, adgroup, creative);
}

std::string SDKAdjust::AdjustGetAdid() {
    return SDKAdjust_Android::AdjustGetAdid();
}

std::string SDKAdjust::AdjustGetAttrNetwork() {
    // An empty answer is not kept, so the next call asks Java again.
    if (s_network.empty()) s_network = SDKAdjust_Android::AdjustGetAttrNetwork();
    return s_network;
}

bool SDKAdjust::IsOrganic() {
    return SDKAdjust_Android::IsOrganic();
}

bool SDKAdjust::IsFacebookNetwork() {
    std::string network = AdjustGetAttrNetwork();
    // Lowers a copy; the cached name keeps its letter case. The unsigned char cast is needed
    // because std::tolower is undefined for negative char values.
    for (char& c : network)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Matches anywhere in the name: "Facebook Installs" becomes "facebook installs" and counts. An
    // empty name matches nothing and gives false.
    for (const char* name : {"facebook", "instagram", "messenger", "unattributed"})
        if (network.find(name) != std::string::npos) return true;
    return false;
}

void SDKAdjust::AdjustTrackEvent(const std::string& token) {
    SDKAdjust_Android::AdjustTrackEvent(token);
}

void SDKAdjust::AdjustTrackEventCallback(const std::string& token, const std::string& callbackParameters) {
    SDKAdjust_Android::AdjustTrackEventCallback(token, callbackParameters);
}

using JavaClasses::kNimboAdjust;
using NC = NativeCall;

std::string SDKAdjust_Android::AdjustGetAdid() {
    // No answer from Java becomes an empty string, so callers cannot tell the two apart.
    return NC::String(kNimboAdjust, "adjustGetAdid").value_or("");
}

std::string SDKAdjust_Android::AdjustGetAttrNetwork() {
    return NC::String(kNimboAdjust, "adjustGetAttrNetwork").value_or("");
}

void SDKAdjust_Android::AdjustTrackEvent(const std::string& token) {
    NC::Void(kNimboAdjust, "adjustTrackEvent", {NC::Str(token)});
}

void SDKAdjust_Android::AdjustTrackEventCallback(const std::string& token,
                                                 const std::string& callbackParameters) {
    NC::Void(kNimboAdjust, "adjustTrackEventCallback", {NC::Str(token), NC::Str(callbackParameters)});
}

bool SDKAdjust_Android::IsOrganic() {
    return NC::Bool(kNimboAdjust, "isOrganic");
}

void SDKAdjust_Android::AdjustTrackUrl(const std::string& urlTemplate, const std::string& tracker,
                                       const OptText& campaign, const std::string& adgroup,
                                       const OptText& creative) {
    // The argument order is the Java method's parameter order. Campaign and creative are handed on
    // as optionals, so no text stays distinct from empty text up to NC::Str.
    NC::Void(
        kNimboAdjust, "adjustTrackUrl",
        {NC::Str(urlTemplate), NC::Str(tracker), NC::Str(campaign), NC::Str(adgroup), NC::Str(creative)});
}
