#pragma once
// The cloud front: starting the native cloud service, its authorisation and the cloud user id.
#include <string>

class MvCloud_V2 {
public:
    // Starts the native cloud service with the app id.
    static void Start(const std::string& appId);
    static bool IsAuthorized();
    // The cloud user id, empty when there is none.
    static std::string GetUserId();
    // Authorises the cloud with the social login's token; the reply "onCloudAuth" tells the result.
    static void AuthFacebook(const std::string& token, const std::string& extra);
};
