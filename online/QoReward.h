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

    // What a reply may hold, beyond which it is refused as a whole (a safety bound: no server of
    // this game sends more).
    static constexpr int kMaxRewardId = 1000;
    static constexpr int kMaxRows = 32;
    static constexpr int kMaxAmount = 100000;
    static constexpr int kMaxWeight = 1000000;
    // The reward of a "/user/info_data" reply ({"item": id, "bonus": [[type, num, weight], ...]}).
    // A reply without "item" is the invalid (empty) reward; a value that is not a number reads as
    // 0 (a fraction is cut to its whole part), a "bonus" that is not an array gives no rows, and a
    // row that is not an array of more than two values is skipped. None when a number is out of
    // the bounds above or there are more rows than kMaxRows.
    static std::optional<QoReward> FromReply(const JsonData& reply, std::string* why = nullptr);
};

// The reward manager: the held reward of the last query, and its claim.
//
// The retain-bonus chests and wheel claim their coins through ClaimCoins, which pays only a claim
// the server confirms: the claim is written down ("RetainRewardClaim": the reward's id and its
// coins) in an immediate save before it is sent, and the confirmed claim pays the coins and drops
// that record in one immediate save, whether or not the dialog that asked is still there. A game
// stopped while its claim was on the way finds the record at the next start, and the first reward
// reply settles it: when the server still holds a reward of that id the claim never reached it,
// so the record is dropped and the reward is offered again; when it holds none of that id it took
// the claim, so the coins are paid then. Either way one reward is paid at most once. (A claim that
// is not confirmed keeps the held reward, where a plain reading clears it whatever the reply:
// cleared, the player would lose a reward the server still holds.)
class QoRewardMgr : public Kestrel::TSingleton<QoRewardMgr> {
public:
    static constexpr const char* kClaimKey = "RetainRewardClaim";

    ~QoRewardMgr() override;
    // The manager, created on first use; none once the application quits.
    static QoRewardMgr* Instance();

    // Asks the server for the reward waiting for this device.
    void Query();
    // Claims the reward of that id. Only a reply that is a JSON object without "err" confirms the
    // claim (an empty body, [] or a malformed "err" do not); on a confirmed claim the held reward is
    // cleared. A claim that is not confirmed keeps it, so the player can claim again (at the latest
    // at the next launch, when the server still holds it).
    void GetReward(int rewardId);
    // Claims this reward and pays its coins (with the coin animation) when the server confirms the
    // claim, before eventRewardResult is raised (see above).
    void ClaimCoins(const QoReward& reward, int coins);
    static bool IsClaimConfirmed(const std::optional<JsonData>& result,
                                 const std::optional<std::string>& error);

    const QoReward& reward() const { return m_reward; }

    engine::Event<const QoReward&> eventRewardData;
    engine::Event<int, bool> eventRewardResult; // (reward id, success)

    // Forgets the held reward and the claims on their way (a fresh process's state; tests). The
    // stored claim record stays, as it does across a restart.
    void Reset() {
        m_reward = {};
        m_claimsOnTheirWay = 0;
    }
    // Holds a reward as the server's reply would (the screen tour shows the chests of one).
    void Hold(const QoReward& reward) { m_reward = reward; }

private:
    void OnRewardData(const std::optional<JsonData>& result, const std::optional<std::string>& error,
                      const JsonData& postData);
    void OnGetRewards(const std::optional<JsonData>& result, const std::optional<std::string>& error,
                      const JsonData& postData);
    // Pays the recorded claim of that reward id and drops the record; false when none is recorded.
    bool PayRecordedClaim(int rewardId);
    // A claim recorded by an earlier run, settled by the reward the server holds now.
    void SettleRecordedClaim(const QoReward& held);
    QoReward m_reward;
    int m_claimsOnTheirWay = 0;
};
