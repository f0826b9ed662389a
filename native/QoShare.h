#pragma once
// The game's sharing: the game's page on the social network shared through the share sheet (the
// messenger invite listens for the result), and the feedback mail to the publisher's support.
#include "engine/Event.h"

#include <functional>
#include <string>

class QoShare {
public:
    using OnMessengerShare = engine::Event<bool>;
    static inline OnMessengerShare eventMessengerShare;

    // The game's page on the social network and the publisher's support mailbox.
    static constexpr const char* kSocialPageUrl = "https://www.kestrel-games.example/palisade";
    static constexpr const char* kSupportMailbox = "support@kestrel-games.example";

    // Shares the game's page with the translated message; the rectangle is the share control's.
    static void Share2Messenger(float x, float y, float width, float height);
    static void OnOSShareDidFinished(bool shared);
    // Opens the mail program with the prepared feedback mail; its body names the device by the
    // id the cloud backup keeps for it (empty when it has none).
    static void Feedback2Mail();
    // The cloud backup's cached device id, set at start-up (none: an empty id).
    static inline std::function<std::string()> delegateCachedDeviceId;

    // The "mailto:" address of the feedback mail (its subject and body percent-encoded).
    static std::string FeedbackMailAddress(const std::string& deviceId, const std::string& model,
                                           const std::string& system);
    // Percent-encoding of a URL component (UTF-8); a space is "%20".
    static std::string EscapeURL(const std::string& text);
};
