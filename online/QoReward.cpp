#include "online/QoReward.h"

#include "engine/Log.h"
#include "engine/Routine.h"
#include "online/QoIServer.h"

namespace {
constexpr const char* kChannel = "server";

bool IntIn(const JsonData& value, int low, int high, int& out) {
    if (!value.is_number_integer()) return false;
    const int64_t v = value.get<int64_t>();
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
    if (!IntIn(reply["item"], 0, kMaxRewardId, reward.rewardId)) return refuse("\"item\" is not a reward id");
    if (!reply.contains("bonus")) return reward;
    const JsonData& bonus = reply["bonus"];
    if (!bonus.is_array()) return refuse("\"bonus\" is not an array");
    if (static_cast<int>(bonus.size()) > kMaxRows) return refuse("too many bonus rows");
    for (const JsonData& row : bonus) {
        if (!row.is_array()) return refuse("a bonus row is not an array");
        if (row.size() <= 2) continue; // a short row is skipped
        int type = 0, num = 0, weight = 0;
        if (!IntIn(row[0], 0, kMaxRewardId, type) || !IntIn(row[1], 0, kMaxAmount, num) ||
            !IntIn(row[2], 0, kMaxWeight, weight))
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

void QoRewardMgr::OnGetRewards(const std::optional<JsonData>&, const std::optional<std::string>& error,
                               const JsonData& postData) {
    const int rewardId = JsonHelper::GetInt(postData, "id", 0);
    const bool success = !error.has_value();
    if (success) m_reward = {};
    eventRewardResult.Invoke(rewardId, success);
}
