/*
 * Opens the share sheet through Java and turns the text reply into a bool event. ShareViaOS
 * registers the reply handler before the call, so that a quick answer finds it; OnNimboShareResult
 * then informs the game's subscribers.
 */
#include "native/MvNimboShare.h"

#include "native/JavaClasses.h"
#include "native/NativeCall.h"
#include "native/VxNimboMessenger.h"

namespace {
const int kHandlerTag = 0;
// Its address serves as the subscriber's identity, since these static methods have no instance;
// the value is not used.
const char kSubscriber = 0;
} // namespace

void MvNimboShare::ShareViaOS(const std::optional<std::string>& text, const std::optional<std::string>& url,
                              const std::optional<std::string>& imageFilePath, float, float, float, float) {
    VxNimboMessenger::eventNimboShareResult.Set(
        &kSubscriber, [](const std::string& result) { OnNimboShareResult(result); }, kHandlerTag);
    NativeCall::Void(JavaClasses::kNimboShare, "shareViaOS",
                     {NativeCall::Str(text.value_or("")), NativeCall::Str(url.value_or("")),
                      NativeCall::Str(imageFilePath.value_or(""))});
}

// The match is exact: "True" or "1" counts as false.
void MvNimboShare::OnNimboShareResult(const std::string& result) {
    if (eventShareResult.Empty()) return;
    eventShareResult.Invoke(result == "true");
}
