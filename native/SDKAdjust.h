#pragma once
// The attribution front, for now only what the receiver, the cross-promotion tracking and the
// remote configuration need of it: the attribution record of the data-change message with its
// change event, tracker URLs and the organic flag.
#include "engine/Event.h"
#include "native/NativeJson.h"

#include <functional>
#include <optional>
#include <string>

class SDKAdjust {
public:
    using OptText = std::optional<std::string>;
    // Every field starts empty; a member of another JSON type than text reads as null.
    struct Attribution {
        OptText trackerToken = std::string(); // "tracker_token"
        OptText trackerName = std::string();  // "tracker_name"
        OptText network = std::string();      // "network"
        OptText campaign = std::string();     // "campaign"
        OptText adgroup = std::string();      // "adgroup"
        OptText creative = std::string();     // "creative"
        OptText clickLabel = std::string();   // "click_label"
        OptText adid = std::string();         // "adid"
    };
    using AttributionChangedCallback = std::function<void(const Attribution&)>;

    static inline engine::Event<const Attribution&> eventAttributionChanged;
    // The record of the last attribution message (none before the first).
    static inline std::optional<Attribution> lastAttribution;

    // The receiver's data-change message with the key "attribution": builds the record from the
    // message's "data" object and raises the change event.
    static void OnAttributionChanged(const std::string& key, const NativeJson::Json& message);
    static void AdjustTrackUrl(const std::string& urlTemplate, const std::string& tracker,
                               const OptText& campaign, const std::string& adgroup, const OptText& creative);
};

class SDKAdjust_Android {
public:
    using OptText = std::optional<std::string>;
    static bool IsOrganic();
    static void AdjustTrackUrl(const std::string& urlTemplate, const std::string& tracker,
                               const OptText& campaign, const std::string& adgroup, const OptText& creative);
};
