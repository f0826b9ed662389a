/*
 * Shares the game's page through the system's share sheet and opens a prepared feedback mail. A
 * share is a round trip: Share2Messenger registers a listener and starts it, then
 * OnOSShareDidFinished drops the listener and passes the result to eventMessengerShare. The mail
 * is one address put together from translated texts, the app's name and version, and the device's
 * data.
 */
#include "native/QoShare.h"

#include "engine/Localization.h"
#include "engine/System.h"
#include "native/MvNimboShare.h"
#include "native/XkJni.h"

#include <sys/utsname.h>

#include <cstdio>

namespace {

const char kSubscriber = 0;

// Replaces "{n}" with the n-th argument.
std::string FormatTerm(std::string text, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string tag = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted text; otherwise an argument containing its own
        // tag would be replaced forever. "{0} v{1}" with "Game" and "1.2" gives "Game v1.2".
        for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + args[i].size()))
            text.replace(at, tag.size(), args[i]);
    }
    return text;
}

void DeviceDescription(std::string& model, std::string& system) {
    utsname info{};
    if (uname(&info) == 0) {
        model = info.machine;
        system = std::string(info.sysname) + " " + info.release;
    } else {
        model = "desktop";
        system = "unknown";
    }
}

} // namespace

void QoShare::Share2Messenger(float x, float y, float width, float height) {
    // Registered before the share starts, so a result that comes back at once is not missed.
    MvNimboShare::eventShareResult.Set(&kSubscriber, [](bool shared) { OnOSShareDidFinished(shared); });
    MvNimboShare::ShareViaOS(engine::Localization::Translate("ShareMessageContent"),
                             std::string(kSocialPageUrl), std::string(), x, y, width, height);
}

void QoShare::OnOSShareDidFinished(bool shared) {
    // Removed before the event is raised, so a handler that starts another share keeps its new
    // listener.
    MvNimboShare::eventShareResult.Remove(&kSubscriber);
    if (!eventMessengerShare.Empty()) eventMessengerShare.Invoke(shared);
}

std::string QoShare::EscapeURL(const std::string& text) {
    std::string out;
    // The bytes must be unsigned: a negative char would print as eight hex digits and overrun the
    // three characters buf has room for. The two UTF-8 bytes of "é" give "%C3%A9".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

std::string QoShare::FeedbackMailAddress(const std::string& deviceId, const std::string& model,
                                         const std::string& system) {
    std::string subject = FormatTerm(engine::Localization::Translate("Email Title"),
                                     {XkJni::GetBundleDisplayName(), XkJni::GetAppVersion()});
    std::string body = engine::Localization::Translate("Email Body") +
                       FormatTerm("\n\n{0}\n {1} {2}", {deviceId, model, system});
    // Only the values are escaped, so an "&" in a translated title becomes "%26" and does not end
    // the subject early.
    return std::string("mailto:") + kSupportMailbox + "?subject=" + EscapeURL(subject) +
           "&body=" + EscapeURL(body);
}

void QoShare::Feedback2Mail() {
    std::string model, system;
    DeviceDescription(model, system);
    const std::string deviceId = delegateCachedDeviceId ? delegateCachedDeviceId() : std::string();
    engine::System::OpenURL(FeedbackMailAddress(deviceId, model, system));
}
