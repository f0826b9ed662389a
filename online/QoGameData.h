#pragma once
// The social template's data: login and share rewards, the request, gift and share stamps of the
// day, the lives and their next-life stamp, and the social-login account with its friends. Kept
// under "QoGameData"; nothing in this game writes it.
#include "engine/Event.h"
#include "online/QoAccount.h"

#include <memory>
#include <string>
#include <vector>

class QoGameData {
public:
    static constexpr const char* kStoreKey = "QoGameData";
    static constexpr double kFriendsExpiry = 259200; // 3 days

    // Made on first use; none once the application is quitting.
    static QoGameData* ShareInstance();
    static void ResetForTests();

    bool loginRewards = false;
    bool shareRewards = false;
    double reqstamp = 0, givestamp = 0, sharestamp = 0, heartStamp = 0;
    std::vector<std::string> reqs, gives, promotions;
    QoAccountFB account;
    engine::Event<const QoAccount&> eventFriendsUpdate;

    int Hearts() const;
    void Hearts(int value);
    void HeartStamp(double value);

    // The four bindings of the lives regenerator.
    int GetTimes() const { return Hearts(); }
    double GetNextTimeStamp() const { return heartStamp; }
    void OnTimesChanged(int value) { Hearts(value); }
    void OnNextTimeStampChanged(double value) {
        if (value != heartStamp) HeartStamp(value);
    }

    bool IsLogin() const;
    bool IsFriendExpired() const;
    void UpdateFriends();
    void OnFriends(const std::string& json);

    QoGameData();

private:
    static inline std::unique_ptr<QoGameData> s_instance;
};
