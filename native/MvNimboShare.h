#pragma once
// The front of the operating system's share sheet: a text, an address and an optional picture;
// the result comes back as an event (true only for the reply "true").
#include "engine/Event.h"

#include <optional>
#include <string>

class MvNimboShare {
public:
    using ShareResultCallback = engine::Event<bool>;
    static inline ShareResultCallback eventShareResult;

    // Opens the share sheet. Each missing text is sent as empty; the rectangle of the control that
    // started the share is not passed on this platform.
    static void ShareViaOS(const std::optional<std::string>& text, const std::optional<std::string>& url,
                           const std::optional<std::string>& imageFilePath, float x, float y, float width,
                           float height);
    static void OnNimboShareResult(const std::string& result);
};
