#pragma once
// The native device and service calls. For now only what the preferences store needs.
#include <optional>
#include <string>

class XkJni {
public:
    // The device id from the native bridge, or nothing when the bridge gives none.
    static std::optional<std::string> GetDeviceId();
};
