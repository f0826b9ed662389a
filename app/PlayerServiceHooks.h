#pragma once
// The calls that the player storage and the data store make into the native fronts, the analytics
// and the retention tasks, gathered in one place. Each member names the call it stands for; until
// that front is wired here, the built-in answer is that of a device without the service (nothing
// sent, no id, no cities, nothing locked). Tests replace members to observe the calls.
#include "engine/Event.h"
#include "table/ConstData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

struct PlayerServiceHooks {
    // ---- Analytics and native statistics
    // A common analytics property (TAData): sent to the analytics SDK as the super property {name: value}.
    std::function<void(const std::string& name, const nlohmann::ordered_json& value)> setCommonProperty;
    // MvSta.OnUserData(text JSON)
    std::function<void(const std::string& json)> onUserData;
    // MvGamePlugin.OnUserLevel(level)
    std::function<void(int level)> onUserLevel;
    // The analytics event theme_change (theme_type, change_type, theme_id, cost).
    std::function<void(const std::string& themeType, const std::string& changeType,
                       const std::string& themeId, int cost)>
        sendThemeChange;
    // SdkTA.Login(account id), SdkTA.GetDistinctId()
    std::function<void(const std::string& accountId)> taLogin;
    std::function<std::string()> taDistinctId;

    // ---- Device bridge
    // XkJni.IsTestOn(key), XkJni.Toast(text)
    std::function<bool(const std::string& key)> isTestOn;
    std::function<void(const std::string& text)> toast;

    // ---- Attribution: SDKAdjust.AdjustGetAdid() and SDKAdjust.eventAttributionChanged (the adid).
    std::function<std::string()> adjustGetAdid;
    engine::Event<const std::string&> eventAttributionChanged;

    // ---- Cross-promotion: MvCB.HasMoreGames(cached) and MvCB.eventReadyMore(size, caches).
    std::function<bool(bool cached)> hasMoreGames;
    engine::Event<int64_t, int64_t> eventReadyMore;

    // ---- Cloud: MvCloud_V2.IsAuthorized, MvCloud_V2.GetUserId
    std::function<bool()> cloudIsAuthorized;
    std::function<std::string()> cloudUserId;

    // ---- Lives: QoRecovery.current.Times = value
    std::function<void(int lives)> setLives;

    // ---- Retention tasks
    // TaskCityMgr.GetAllCityInfos().size(): the cities of the journey, in order.
    std::function<int()> cityCount;
    // TaskCityMgr.GetCityUnlockType() == Level
    std::function<bool()> cityUnlockByLevel;
    // TaskLevelUpReward.LevelUp(old, new), then TaskCityMgr.LevelUp(old, new)
    std::function<void(int oldLevel, int newLevel)> levelUp;
    // FunctionMgr.IsLockFunction(id)
    std::function<bool(ConstData::eFunctions id)> isLockFunction;
    // The statistics records: DataManager.InitGameStatisticsDatas, and DeleteTodayData on every
    // record of the today table.
    std::function<void()> initGameStatisticsDatas;
    std::function<void()> deleteTodayStatistics;
    // The pruning of the daily-challenge records that every day check does.
    std::function<void()> pruneDailyChallengeRecords;

    // The hooks in use; Reset restores the built-in answers.
    static PlayerServiceHooks& Get();
    static void Reset();

    // Calls that tolerate an empty member.
    void SetCommonProperty(const std::string& name, const nlohmann::ordered_json& value) const {
        if (setCommonProperty) setCommonProperty(name, value);
    }
    bool IsTestOn(const std::string& key) const { return isTestOn && isTestOn(key); }
    void Toast(const std::string& text) const {
        if (toast && !text.empty()) toast(text);
    }
    template <class F, class... A> static void Call(const F& f, A&&... args) {
        if (f) f(std::forward<A>(args)...);
    }
};
