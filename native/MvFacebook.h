#pragma once
// The social-login front: support, login state, login and logout.
#include <string>

class MvFacebook {
public:
    // Whether the device offers the social login at all.
    static bool ISFacebookSupported();
    static bool IsLogin();
    // Starts the login with the wanted permissions; the reply "onFBLogin" carries the token, empty
    // on failure.
    static void Login(const std::string& permissions);
    static std::string GetToken();
    // Logs the player out on the native side.
    static void Logout();
    // An app event of the social SDK's analytics (parameters as a JSON text, may be empty).
    static void LogEvent(const std::string& eventId, const std::string& parameters);
};
