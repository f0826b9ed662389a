#pragma once
// The social front, as far as the start-up's account check and the milestone events call it.
#include <string>

class MvFacebook {
public:
    // Logs the player out on the native side.
    static void Logout();
    // An app event of the social SDK's analytics (parameters as a JSON text, may be empty).
    static void LogEvent(const std::string& eventId, const std::string& parameters);
};
