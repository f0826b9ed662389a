#pragma once
// The social template's account: its uid, name and picture, its friends and the time of the last
// friends fetch, kept under "QoAccount" (not backed up). QoAccountFB is the social-login account.
// A mail's sender is one too.
#include "framework/JsonHelper.h"

#include <optional>
#include <string>
#include <vector>

class QoAccount {
public:
    virtual ~QoAccount() = default;

    static constexpr const char* kStoreKey = "QoAccount";

    // Empty when missing.
    std::string key;
    std::string uid;
    std::string name;
    std::string picture;
    double timestamp = 0;
    std::vector<QoAccount> friends;

    // From the account JSON {"uid", "name", "picture"}.
    static QoAccount Build(const JsonData& json);
    JsonData ToJsonData() const;
    void ReadOnLocal();
    void SaveOnLocal() const;
};

class QoAccountFB : public QoAccount {
public:
    static constexpr const char* PlatformId = "@facebook";
    static std::string FormatUid(const std::string& facebookId) { return facebookId + PlatformId; }
    bool IsLogin() const;
    // Asks the social login for the friends (answered by the receiver's friends event).
    void FetchFriends() const;
};
