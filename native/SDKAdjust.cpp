#include "native/SDKAdjust.h"

#include "engine/Log.h"
#include "native/JavaClasses.h"
#include "native/NativeCall.h"

void SDKAdjust::OnAttributionChanged(const std::string&, const NativeJson::Json& message) {
    const NativeJson::Json* data = nullptr;
    if (message.is_object())
        if (auto it = message.find("data"); it != message.end() && it->is_object()) data = &*it;
    if (!data) {
        engine::Log::Warning("native", "attribution message without a data object; ignored");
        return;
    }
    Attribution record;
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
    lastAttribution = record;
    if (!eventAttributionChanged.Empty()) eventAttributionChanged.Invoke(record);
}

void SDKAdjust::AdjustTrackUrl(const std::string& urlTemplate, const std::string& tracker,
                               const OptText& campaign, const std::string& adgroup, const OptText& creative) {
    SDKAdjust_Android::AdjustTrackUrl(urlTemplate, tracker, campaign, adgroup, creative);
}

using JavaClasses::kNimboAdjust;
using NC = NativeCall;

bool SDKAdjust_Android::IsOrganic() {
    return NC::Bool(kNimboAdjust, "isOrganic");
}

void SDKAdjust_Android::AdjustTrackUrl(const std::string& urlTemplate, const std::string& tracker,
                                       const OptText& campaign, const std::string& adgroup,
                                       const OptText& creative) {
    NC::Void(
        kNimboAdjust, "adjustTrackUrl",
        {NC::Str(urlTemplate), NC::Str(tracker), NC::Str(campaign), NC::Str(adgroup), NC::Str(creative)});
}
