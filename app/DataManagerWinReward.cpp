// The reward of a recorded win, owed in the store until the end-of-game chain pays it.
#include "app/DataManager.h"
#include "app/DataManagerKeys.h"
#include "framework/Log.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"

#include <algorithm>
#include <charconv>

using namespace DataManagerKeys;
using Prefs = PlayerPrefsMgr;

namespace {

// A part of a stored reward: a decimal from 0 to a sane bound (a reward is tens of points).
bool ReadPart(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0 && out <= 1'000'000;
}

void StoreOwed(int exp, int coins) {
    // Not backed up: a snapshot restored elsewhere must not pay this device's reward again.
    if (exp <= 0 && coins <= 0)
        Prefs::DeleteKey(kPendingWinReward, false);
    else
        Prefs::SetString(kPendingWinReward,
                         std::to_string(std::max(exp, 0)) + "," + std::to_string(std::max(coins, 0)), false);
    Prefs::Save();
}

} // namespace

std::pair<int, int> DataManager::PendingWinReward() const {
    const std::string text = Prefs::GetString(kPendingWinReward, "");
    if (text.empty()) return {0, 0};
    auto parts = Utils::Split(text, ',');
    int exp = 0, coins = 0;
    if (parts.size() != 2 || !ReadPart(parts[0], exp) || !ReadPart(parts[1], coins)) {
        Kestrel::Log::e("DataManager: unreadable win reward \"{0}\"; dropped", text);
        return {0, 0};
    }
    return {exp, coins};
}

void DataManager::RecordWinReward(int exp, int coins) {
    PayPendingWinReward();
    StoreOwed(exp, coins);
}

void DataManager::PayWinExp(int exp) {
    if (exp > 0) AddExp(exp);
    auto [owedExp, owedCoins] = PendingWinReward();
    (void)owedExp;
    StoreOwed(0, owedCoins);
}

void DataManager::PayWinCoins(int coins, bool bPlayAddCoinAction) {
    if (coins != 0) AddCoin(coins, bPlayAddCoinAction);
    auto [owedExp, owedCoins] = PendingWinReward();
    (void)owedCoins;
    StoreOwed(owedExp, 0);
}

void DataManager::PayPendingWinReward() {
    if (!Prefs::HasKey(kPendingWinReward)) return;
    auto [exp, coins] = PendingWinReward();
    if (exp > 0 || coins > 0)
        Kestrel::Log::i("DataManager: the reward of an unfinished win is paid now: {0} experience, {1} coins",
                        std::to_string(exp), std::to_string(coins));
    if (exp > 0) AddExp(exp);
    if (coins > 0) AddCoinWithoutUIRefresh(coins);
    StoreOwed(0, 0);
}
