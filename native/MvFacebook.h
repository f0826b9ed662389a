#pragma once
// The social-login front: support, login state, the token, login and logout, friends and the
// social SDK's analytics events.
#include "engine/Event.h"

#include <optional>
#include <string>

class MvFacebook {
public:
    // The login's identity, read from the JSON text {"userID": text, "tokenString": text}.
    struct Token {
        std::optional<std::string> userId;
        std::optional<std::string> token;
        Token() = default;
        // Both members stay null unless the text is a JSON object holding both keys.
        explicit Token(const std::string& json);
        bool isValid() const { return userId && !userId->empty() && token && !token->empty(); }
    };
    using LoginCallback = engine::Event<const Token&>;
    static inline LoginCallback eventLogin;

    // Whether the device offers the social login at all.
    static bool ISFacebookSupported();
    static bool IsLogin();
    // The token JSON {"userID", "tokenString"}; empty when there is none.
    static std::string GetToken();
    // Starts the login; the answer raises eventLogin once.
    static void Login(const std::string& permissions = "[\"public_profile\"]");
    static void Logout();
    // Answered by the receiver's friends event.
    static void FetchFriends(int limit, const std::string& parameters);
    // An app event of the social SDK's analytics (parameters as a JSON text, may be empty).
    static void LogEvent(const std::string& eventId, const std::string& parameters);

    // The login answer.
    static void OnLogin(const std::string& message);
};

// The Java calls of the social-login front.
class MvFacebook_Android {
public:
    static bool ISFacebookSupported();
    static bool IsLogin();
    static std::optional<std::string> GetToken();
    static void Login(const std::string& permissions);
    static void Logout();
    static void FetchFriends(int limit, const std::string& parameters);
    static void LogEvent(const std::string& eventId, const std::string& parameters);
};
