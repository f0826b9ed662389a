#pragma once
// The attribution front: the attribution device id, network and organic flag, events (with
// callback parameters) and tracker URLs, and the record of the last attribution message with its
// change event.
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

    // The attribution device id (empty until known).
    static std::string AdjustGetAdid();
    // The attribution network: asked once a non-empty answer came, then kept for the process.
    static std::string AdjustGetAttrNetwork();
    static bool IsOrganic();
    // The network names "facebook", "instagram", "messenger" or "unattributed" (any letter case).
    static bool IsFacebookNetwork();
    static void AdjustTrackEvent(const std::string& token);
    static void AdjustTrackEventCallback(const std::string& token, const std::string& callbackParameters);
    // Forgets the cached network (a new process in tests).
    static void ResetForTests() { s_network.clear(); }
    static void AdjustTrackUrl(const std::string& urlTemplate, const std::string& tracker,
                               const OptText& campaign, const std::string& adgroup, const OptText& creative);

private:
    static inline std::string s_network;
};

class SDKAdjust_Android {
public:
    using OptText = std::optional<std::string>;
    static std::string AdjustGetAdid();
    static std::string AdjustGetAttrNetwork();
    static void AdjustTrackEvent(const std::string& token);
    static void AdjustTrackEventCallback(const std::string& token, const std::string& callbackParameters);
    static bool IsOrganic();
    static void AdjustTrackUrl(const std::string& urlTemplate, const std::string& tracker,
                               const OptText& campaign, const std::string& adgroup, const OptText& creative);
};
