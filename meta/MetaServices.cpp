/*
 * Fills the callback slots of the player hooks, the shop art, the table background and the loading
 * transition with lambdas that ask the city, function and level-up tasks. ConnectMetaServices is
 * the entry point and finishes with ConnectCityArt. The lambdas look up the task singletons when
 * they are called, not when they are connected. City pictures go through CityAt, which turns a
 * journey position into a city record, and background loads are handed on as requests whose PNG
 * becomes a texture when it is asked for.
 */
#include "meta/MetaServices.h"

#include "app/ArtRef.h"
#include "app/JvUpdateMgr.h"
#include "app/LoadingTransition.h"
#include "app/PlayerServiceHooks.h"
#include "engine/Sprite.h"
#include "meta/CityInfo.h"
#include "meta/FunctionMgr.h"
#include "meta/TaskCityMgr.h"
#include "meta/TaskDailyChallenge.h"
#include "meta/TaskLevelUpReward.h"
#include "shop/ShopItemArt.h"
#include "shop/ShopItemBackground.h"
#include "table/GameBackGround.h"

namespace {
// The city of journey position city; the empty record past the journey.
Jv::CityInfo CityAt(int city) {
    // With ten cities, position 9 is the last one found; 10, -1 or a missing city task gives a
    // default record, so callers test its names and not a pointer.
    TaskCityMgr* cities = TaskCityMgr::S();
    // Negative positions must be refused here: -1 would pass the size comparison below and then
    // become a huge index in the cast.
    if (!cities || city < 0) return {};
    const auto& all = cities->GetAllCityInfos();
    return city < static_cast<int>(all.size()) ? all[static_cast<size_t>(city)] : Jv::CityInfo{};
}

// The load of a city's full table background, for the table's background.
class CityBackgroundLoad : public GameBackGround::BackgroundRequest {
public:
    explicit CityBackgroundLoad(Jv::ResMgr::ResLoadRequestPtr request) : m_request(std::move(request)) {}
    // A null request counts as done and yields no texture, so code polling for the end does not
    // wait forever.
    bool IsDone() const override { return !m_request || m_request->IsDone(); }
    std::shared_ptr<engine::Texture> Texture() const override {
        // The asset stays null when there is nothing to show; nothing is cached here, so each call
        // makes the sprite again.
        if (!m_request || !m_request->asset) return nullptr;
        auto sprite = MakeSpriteFromPng(*m_request->asset);
        return sprite ? sprite->GetTexture() : nullptr;
    }
    void Abort() override {
        if (m_request) m_request->Abort();
    }

private:
    Jv::ResMgr::ResLoadRequestPtr m_request;
};

void ConnectCityArt() {
    ShopItemArt& art = ShopItemArt::Get();
    art.cityBackgroundPreview = [](int city) { return CityAt(city).GetBackgroundPreviewSprite(); };
    art.cityCardBack = [](int city) { return CityAt(city).GetCardBackSprite(); };
    art.clearCityBackground = [](int city) { CityAt(city).ClearBackgroundAssetBundle(); };
    art.isCityBackgroundDownloading = [](int city) {
        Jv::CityInfo info = CityAt(city);
        Jv::UpdateMgr* updater = Jv::UpdateMgr::Peek();
        // Without an updater or a bundle name there is nothing to look up: this reads as not
        // downloading, and the progress below as 0.
        return updater && !info.bgAbName.empty() && updater->GetAssetBundleIsLoading(info.bgAbName);
    };
    art.cityBackgroundDownloadingProgress = [](int city) {
        Jv::CityInfo info = CityAt(city);
        Jv::UpdateMgr* updater = Jv::UpdateMgr::Peek();
        return updater && !info.bgAbName.empty() ? updater->GetAssetBundleLoadingProgress(info.bgAbName)
                                                 : 0.f;
    };
    // The table shows a city background's full picture from the city's bundle once it is loaded.
    GameBackGround::SetRequestSource(
        [](ShopItemBackground& item) -> std::shared_ptr<GameBackGround::BackgroundRequest> {
            // Item 0 belongs to no city and the cities start at item 1, so item 3 asks for journey
            // position 2.
            if (item.index == 0) return nullptr;
            Jv::CityInfo city = CityAt(item.index - 1);
            if (city.templateName.empty() || city.bgAbName.empty()) return nullptr;
            return std::make_shared<CityBackgroundLoad>(city.GetBackgroundSpriteAsync());
        });
    // The restart's transition shows a city background's full picture from the city's bundle.
    LoadingTransition::SetBackgroundSource(
        [](ShopItemBackground& item) -> std::optional<LoadingTransition::BackgroundRequest> {
            if (item.index == 0) return std::nullopt;
            Jv::CityInfo city = CityAt(item.index - 1);
            if (city.templateName.empty() || city.bgAbName.empty()) return std::nullopt;
            // The operation and both lambdas use this one request, so the transition waits for,
            // reads and aborts the same load.
            auto request = city.GetBackgroundSpriteAsync();
            LoadingTransition::BackgroundRequest out;
            out.operation = request;
            out.texture = [request]() -> std::shared_ptr<engine::Texture> {
                if (!request->asset) return nullptr;
                auto sprite = MakeSpriteFromPng(*request->asset);
                return sprite ? sprite->GetTexture() : nullptr;
            };
            out.abort = [request] { request->Abort(); };
            return out;
        });
}
} // namespace

void ConnectMetaServices() {
    PlayerServiceHooks& hooks = PlayerServiceHooks::Get();
    hooks.isLockFunction = [](ConstData::eFunctions id) { return FunctionMgr::S()->IsLockFunction(id); };
    hooks.cityUnlockByLevel = [] {
        TaskCityMgr* city = TaskCityMgr::S();
        return city && city->GetCityUnlockType() == TaskCityMgr::CityUnlockType::Level;
    };
    hooks.pruneDailyChallengeRecords = [] { TaskDailyChallenge::DeleteUselessChallengeRecords(); };
    hooks.levelUp = [](int oldLevel, int newLevel) {
        // The reward task hears of the level gain before the city task, and either is skipped when
        // it does not exist.
        if (TaskLevelUpReward* reward = TaskLevelUpReward::S()) reward->LevelUp(oldLevel, newLevel);
        if (TaskCityMgr* city = TaskCityMgr::S()) city->LevelUp(oldLevel, newLevel);
    };
    // Kept when already joined (a test's own journey length).
    if (!hooks.cityCount)
        hooks.cityCount = [] {
            // Counted on each call, so cities that appear after the connection are included.
            TaskCityMgr* city = TaskCityMgr::S();
            return city ? static_cast<int>(city->GetAllCityInfos().size()) : 0;
        };
    ConnectCityArt();
}
