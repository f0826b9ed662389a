#include "online/QoReward.h"

#include "engine/Log.h"
#include "engine/Routine.h"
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

void QoRewardMgr::GetReward(int rewardId) {
    QoIServer::eventGetRewards.Set(
        this, [this](const auto& r, const auto& e, const auto& p) { OnGetRewards(r, e, p); });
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
    if (success) {
        m_reward = {};
    } else if (!error) {
        engine::Log::Warning(kChannel, "the claim of reward " + std::to_string(rewardId) + " got " +
                                           (result ? "a reply that is not an object" : "an empty reply") +
                                           "; not confirmed");
    }
    eventRewardResult.Invoke(rewardId, success);
}
