#pragma once
// The cloud front, as far as the start-up calls it: starting the native cloud service.
#include <string>

class MvCloud_V2 {
public:
    // Starts the native cloud service with the app id.
    static void Start(const std::string& appId);
};
