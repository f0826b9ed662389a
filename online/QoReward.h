#pragma once
// A reward the game server holds for this device, and the manager that asks for it and claims it.
#include "engine/Event.h"
#include "framework/JsonHelper.h"
#include "framework/Singleton.h"

#include <optional>
#include <string>
#include <vector>

struct QoReward {
    enum class RewardType { None = 0, LuckyWheel = 1, OneChest = 2, DoubleChest = 3 };
    enum class RewardDetailType { Coin = 1 };

    int rewardId = 0;
    double expireDate = 0; // never set
    std::vector<int> rewardDetailTypes;
    std::vector<int> rewardDetailNums;
    std::vector<int> rewardDetailWeights;

    bool IsValid() const { return rewardId != 0; }
    RewardType Type() const { return static_cast<RewardType>(rewardId); }
    static const char* TypeName(int rewardId);

    // What a reply may hold, beyond which it is refused as a whole.
    static constexpr int kMaxRewardId = 1000;
    static constexpr int kMaxRows = 32;
    static constexpr int kMaxAmount = 100000;
    static constexpr int kMaxWeight = 1000000;
    // The reward of a "/user/info_data" reply ({"item": id, "bonus": [[type, num, weight], ...]}),
    // or none when the reply is malformed (kinds, ranges or counts out of bounds). A reply without
    // "item" is the invalid (empty) reward.
    static std::optional<QoReward> FromReply(const JsonData& reply, std::string* why = nullptr);
};

class QoRewardMgr : public Kestrel::TSingleton<QoRewardMgr> {
public:
    ~QoRewardMgr() override;
    // The manager, created on first use; none once the application quits.
    static QoRewardMgr* Instance();

    // Asks the server for the reward waiting for this device.
    void Query();
    // Claims the reward of that id. On success the held reward is cleared; a failed claim keeps it
    // so the player can claim again.
    void GetReward(int rewardId);

    const QoReward& reward() const { return m_reward; }

    engine::Event<const QoReward&> eventRewardData;
    engine::Event<int, bool> eventRewardResult; // (reward id, success)

    // Forgets the held reward (a fresh installation's state; tests).
    void Reset() { m_reward = {}; }
    // Holds a reward as the server's reply would (the screen tour shows the chests of one).
    void Hold(const QoReward& reward) { m_reward = reward; }

private:
    void OnRewardData(const std::optional<JsonData>& result, const std::optional<std::string>& error,
                      const JsonData& postData);
    void OnGetRewards(const std::optional<JsonData>& result, const std::optional<std::string>& error,
                      const JsonData& postData);
    QoReward m_reward;
};
