#include "online/QoReward.h"

#include "app/DataManager.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "framework/PlayerPrefsMgr.h"
#include "online/QoIServer.h"

#include <cmath>

namespace {
constexpr const char* kChannel = "server";

// A value of the reply as the reward reads it: a number (an integer, or a finite fraction cut
// toward zero) within low .. high; anything that is not a number reads as 0. False only for a
// number out of range, which refuses the reply.
bool ValueIn(const JsonData& value, int low, int high, int& out) {
    out = 0;
    if (!value.is_number()) return true;
    double v = 0;
    if (value.is_number_unsigned()) {
        v = static_cast<double>(value.get<uint64_t>());
    } else if (value.is_number_integer()) {
        v = static_cast<double>(value.get<int64_t>());
    } else {
        v = value.get<double>();
        if (!std::isfinite(v)) return false;
        v = std::trunc(v);
    }
    if (v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

// The stored claim: {"id": reward id, "coins": coins}; none when there is none or it does not
// read (then it is dropped, logged).
struct ClaimRecord {
    int id = 0;
    int coins = 0;
};

std::optional<ClaimRecord> ReadClaimRecord() {
    using Prefs = PlayerPrefsMgr;
    if (!Prefs::HasKey(QoRewardMgr::kClaimKey)) return std::nullopt;
    auto doc = engine::Json::ParseOrdered(Prefs::GetString(QoRewardMgr::kClaimKey));
    ClaimRecord record;
    if (doc && doc->is_object()) {
        record.id = JsonHelper::GetInt(*doc, "id", 0);
        record.coins = JsonHelper::GetInt(*doc, "coins", -1);
    }
    if (record.id <= 0 || record.coins < 0 || record.coins > QoReward::kMaxAmount * QoReward::kMaxRows) {
        engine::Log::Error(kChannel, "the stored reward claim does not read; it is dropped");
        Prefs::DeleteKey(QoRewardMgr::kClaimKey, false);
        Prefs::Save(true);
        return std::nullopt;
    }
    return record;
}

} // namespace

const char* QoReward::TypeName(int rewardId) {
    switch (rewardId) {
    case 0:
        return "None";
    case 1:
        return "LuckyWheel";
    case 2:
        return "OneChest";
    case 3:
        return "DoubleChest";
    default:
        return "Unknown";
    }
}

std::optional<QoReward> QoReward::FromReply(const JsonData& reply, std::string* why) {
    auto refuse = [&](const std::string& reason) -> std::optional<QoReward> {
        if (why) *why = reason;
        return std::nullopt;
    };
    QoReward reward;
    if (!reply.is_object() || !reply.contains("item")) return reward;
    if (!ValueIn(reply["item"], 0, kMaxRewardId, reward.rewardId)) return refuse("\"item\" is out of range");
    auto bonus = reply.find("bonus");
    if (bonus == reply.end() || !bonus->is_array() || bonus->empty()) return reward;
    if (static_cast<int>(bonus->size()) > kMaxRows) return refuse("too many bonus rows");
    for (const JsonData& row : *bonus) {
        if (!row.is_array() || row.size() <= 2) continue; // not a row of three: skipped
        int type = 0, num = 0, weight = 0;
        if (!ValueIn(row[0], 0, kMaxRewardId, type) || !ValueIn(row[1], 0, kMaxAmount, num) ||
            !ValueIn(row[2], 0, kMaxWeight, weight))
            return refuse("a bonus row holds a value out of range");
        reward.rewardDetailTypes.push_back(type);
        reward.rewardDetailNums.push_back(num);
        reward.rewardDetailWeights.push_back(weight);
    }
    return reward;
}

QoRewardMgr::~QoRewardMgr() {
    QoIServer::eventRewardData.Remove(this);
    QoIServer::eventGetRewards.Remove(this);
}

QoRewardMgr* QoRewardMgr::Instance() {
    if (Kestrel::MonoSingleton::isApplicationQuit) return nullptr;
    return S();
}

void QoRewardMgr::Query() {
    QoIServer::eventRewardData.Set(
        this, [this](const auto& r, const auto& e, const auto& p) { OnRewardData(r, e, p); });
    if (QoIServer* server = QoIServer::current()) {
        server->StartRoutine(QoIServer::QueryRewardsRoutine());
    } else {
        OnRewardData(std::nullopt, std::string(QoIServer::kOfflineError), JsonData::object());
    }
}

void QoRewardMgr::ClaimCoins(const QoReward& reward, int coins) {
    JsonData record = JsonData::object();
    record["id"] = reward.rewardId;
    record["coins"] = coins;
    PlayerPrefsMgr::SetString(kClaimKey, engine::Json::Dump(record), false);
    PlayerPrefsMgr::Save(true);
    GetReward(reward.rewardId);
}

void QoRewardMgr::GetReward(int rewardId) {
    QoIServer::eventGetRewards.Set(
        this, [this](const auto& r, const auto& e, const auto& p) { OnGetRewards(r, e, p); });
    ++m_claimsOnTheirWay;
    if (QoIServer* server = QoIServer::current()) {
        server->StartRoutine(QoIServer::GetRewardsRoutine(rewardId));
    } else {
        JsonData posted = JsonData::object();
        posted["id"] = rewardId;
        OnGetRewards(std::nullopt, std::string(QoIServer::kOfflineError), posted);
    }
}

void QoRewardMgr::OnRewardData(const std::optional<JsonData>& result, const std::optional<std::string>& error,
                               const JsonData&) {
    if (error) return; // the earlier reward stays; nothing is raised
    QoReward reward;
    if (result) {
        std::string why;
        auto parsed = QoReward::FromReply(*result, &why);
        if (!parsed) {
            engine::Log::Warning(kChannel, "reward reply refused: " + why);
            return; // a malformed reply is a failure
        }
        reward = *parsed;
    }
    SettleRecordedClaim(reward);
    m_reward = reward;
    QoReward copy = m_reward;
    eventRewardData.Invoke(copy);
}

bool QoRewardMgr::IsClaimConfirmed(const std::optional<JsonData>& result,
                                   const std::optional<std::string>& error) {
    return !error && result && result->is_object();
}

void QoRewardMgr::OnGetRewards(const std::optional<JsonData>& result, const std::optional<std::string>& error,
                               const JsonData& postData) {
    const int rewardId = JsonHelper::GetInt(postData, "id", 0);
    const bool success = IsClaimConfirmed(result, error);
    if (m_claimsOnTheirWay > 0) --m_claimsOnTheirWay;
    if (success) {
        m_reward = {};
        PayRecordedClaim(rewardId);
    } else if (error && *error == QoIServer::kOfflineError) {
        // Never sent: nothing for a later start to settle.
        if (auto record = ReadClaimRecord(); record && record->id == rewardId) {
            PlayerPrefsMgr::DeleteKey(kClaimKey, false);
            PlayerPrefsMgr::Save(true);
        }
    } else if (!error) {
        engine::Log::Warning(kChannel, "the claim of reward " + std::to_string(rewardId) + " got " +
                                           (result ? "a reply that is not an object" : "an empty reply") +
                                           "; not confirmed");
    }
    eventRewardResult.Invoke(rewardId, success);
}

bool QoRewardMgr::PayRecordedClaim(int rewardId) {
    auto record = ReadClaimRecord();
    if (!record || record->id != rewardId) return false;
    // The coins and the end of the record in one save: no restart pays them again.
    if (DataManager* data = DataManager::S()) data->AddCoin(record->coins, true);
    PlayerPrefsMgr::DeleteKey(kClaimKey, false);
    PlayerPrefsMgr::Save(true);
    engine::Log::Info(kChannel, "reward " + std::to_string(rewardId) +
                                    " claimed: " + std::to_string(record->coins) + " coins paid");
    return true;
}

void QoRewardMgr::SettleRecordedClaim(const QoReward& held) {
    if (m_claimsOnTheirWay > 0) return; // the claim's own reply settles it
    auto record = ReadClaimRecord();
    if (!record) return;
    // Reward ids name kinds: a reward of the same kind still held may be this one or a later one;
    // either way it is offered, and nothing is paid without a claim of it.
    if (held.rewardId == record->id) {
        engine::Log::Info(kChannel, "the claim of reward " + std::to_string(record->id) +
                                        " did not reach the server; the reward is offered again");
        PlayerPrefsMgr::DeleteKey(kClaimKey, false);
        PlayerPrefsMgr::Save(true);
        return;
    }
    engine::Log::Info(kChannel, "the server took the claim of reward " + std::to_string(record->id) +
                                    " before the game stopped");
    PayRecordedClaim(record->id);
}
