/*
 * Brings the application up in two stages, one when the component is created and one when it
 * starts. Creation wires the analytics hooks, loads the player's storage, then takes the full path
 * or, when the platform is already initialised, a short one that passes on restored versions. The
 * start stage sets the frame rate, drag threshold and ad handlers, builds the game scene, logs in
 * and asks for the account status. The answer goes to a static handler that can lead through
 * dialogs to a restart message. Lasting state is kept in preferences and singletons, not in the
 * component.
 */
#include "app/Inits.h"

#include "ads/ADMgr.h"
#include "app/CommonDialog.h"
#include "app/DataManager.h"
#include "app/PlayerServiceHooks.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoAppConfig.h"
#include "app/QoGameConfig.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "framework/CalculateFPS.h"
#include "framework/EventSystem.h"
#include "framework/Messages.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"
#include "meta/FunctionMgr.h"
#include "meta/TasksMgr.h"
#include "native/MvCloud_V2.h"
#include "native/MvFacebook.h"
#include "native/MvGamePlugin.h"
#include "native/Platform.h"
#include "native/QoAdjust.h"
#include "native/QoShare.h"
#include "native/QoStaRecord.h"
#include "native/SDKAdjust.h"
#include "native/SdkTA.h"
#include "native/TAData.h"
#include "native/XkJni.h"
#include "online/AccountIsDeleteDialog.h"
#include "online/AccountSelectData.h"
#include "online/CancelDeleteAccountDialog.h"
#include "online/TaskBackup.h"
#include "screens/GuideMgr.h"
#include "screens/PausePanel.h"
#include "shop/ShopItem.h"
#include "table/GameMgr.h"

#include <nlohmann/json.hpp>

#if __has_include(<sys/utsname.h>)
#include <sys/utsname.h>
#endif

namespace {
// Just the address matters, as a subscriber key that stays the same for the whole process; the
// value is not read.
int g_adSubscriber = 0;

std::string OperatingSystem() {
#if __has_include(<sys/utsname.h>)
    utsname u{};
    if (uname(&u) == 0) return std::string(u.sysname) + " " + u.release;
#endif
    return "unknown";
}

std::string DeviceModel() {
#if __has_include(<sys/utsname.h>)
    utsname u{};
    if (uname(&u) == 0) return std::string("Desktop ") + u.machine;
#endif
    return "Desktop";
}
} // namespace

const void* Inits::AdSubscriber() {
    return &g_adSubscriber;
}

// ---- scene "game" is created

void Inits::OnCreate() {
    ConnectAnalytics();
    // Storage must be loaded before FirstEntry, which reads the total win count from it for the
    // statistics extra.
    PlayerStorageMgr::S()->InitData();
    if (Platform::isInited)
        LaterEntry();
    else
        FirstEntry();
    if (DataManager* data = DataManager::S()) data->InitData();
}

void Inits::LaterEntry() {
    // A version restored from a cloud backup takes effect, without a new pick.
    std::string version = PlayerPrefsMgr::GetString(kABVersionKey);
    // FixABVersion is not called on this path, so a later entry neither picks nor migrates a
    // version; it passes on the stored one if statistics are running.
    if (MvSta::IsStarted() && !version.empty()) MvSta::SetABVersionByCloud(version);
    GuideMgr::S()->RefreshVersionByCloud();
    FunctionMgr::S()->RefreshVersionByCloud();
}

void Inits::FirstEntry() {
    Platform::Init();
    XkJni::DoInitSdk();
    XkJni::CacheStartInterstitial();
    // The screen never dims while the game runs: the window backend keeps the screen saver off.
    if (!MvSta::IsStarted()) {
        // Must come before the read below: on a new installation the key is empty until this call
        // stores a pick, and statistics would start without a version.
        FixABVersion();
        const std::string version = PlayerPrefsMgr::GetString(kABVersionKey);
        const std::string extra = StatisticsExtra(PlayerStorageMgr::S()->totalWinCount());
        MvSta::Start(kProductId, XkJni::GetDeviceId().value_or(""), version, "", extra);
        MvCloud_V2::Start(kProductId);
        if (TaskBackup* backup = TaskBackup::S()) backup->MvCloudDebug(false);
    }
    QoAdjust::Launch();
    if (XkJni::IsTestOn("fps"))
        if (auto* fps = Owner().GetComponent<CalculateFPS>()) fps->drawOnGUI(true);

    engine::Runtime& rt = engine::Runtime::Get();
    // Either name counts as present, because the instance made here is renamed to "Global". It is
    // kept across scene loads, so looking it up first prevents a second set of process-wide
    // components.
    if (!rt.Find("GlobalRes") && !rt.Find("Global")) {
        if (engine::SceneObject* global = engine::Templates::Instantiate(globalResTemplate)) {
            global->SetName("Global");
            global->KeepAcrossLoads();
        }
    }
    if (!rt.Find("LoadingTransition")) {
        if (engine::SceneObject* transition = engine::Templates::Instantiate(transitionTemplate)) {
            transition->SetName("LoadingTransition");
            transition->KeepAcrossLoads();
        }
    }
    if (GameMgr* game = GameMgr::S()) game->InitData();
}

// Picks a version when none is stored, otherwise looks the stored one up in the change table. With
// the entries A to B and B to C, a stored A becomes B at this start-up and C at the next. An
// absent, empty or identical target returns early and writes nothing.
void Inits::FixABVersion() {
    std::string version = PlayerPrefsMgr::GetString(kABVersionKey);
    if (version.empty()) {
        version = PickABVersion(QoGameConfig::GetABVersionOriginal());
    } else {
        // At most one step of migration per start-up.
        auto change = QoGameConfig::GetABVersionChange();
        if (!change) return;
        auto it = change->find(version);
        if (it == change->end() || it->second.empty() || it->second == version) return;
        version = it->second;
    }
    PlayerPrefsMgr::SetString(kABVersionKey, version);
    PlayerPrefsMgr::Save(false);
}

// Draws an index by weight and returns the version at that position. The weights are copied one
// for one, unusable entries included, so that the index fits both lists. For {"1.2", 3} and {"",
// 1} the total is 3, yet both weights take part in the draw; index 1 has no name and gives the
// default version.
std::string Inits::PickABVersion(const std::vector<std::pair<std::string, int>>& weighted) {
    std::vector<int> weights;
    int total = 0;
    for (auto& [version, weight] : weighted) {
        weights.push_back(weight);
        if (weight > 0 && !version.empty()) total += weight;
    }
    // The total counts just named entries with a positive weight, so zero means that no draw could
    // give a usable version.
    if (total <= 0) {
        engine::Log::Warning("startup", "the A/B version table has no usable entry; using " +
                                            std::string(kDefaultABVersion));
        return kDefaultABVersion;
    }
    int index = Utils::RandomIndex(weights);
    if (index < 0 || index >= static_cast<int>(weighted.size()) || weighted[index].first.empty())
        return kDefaultABVersion;
    return weighted[index].first;
}

std::string Inits::StatisticsExtra(int totalWins) {
    // One win still yields the JSON text, two yield an empty string. The ordered type keeps
    // os_info ahead of os_type in the output.
    if (totalWins >= 2) return "";
    nlohmann::ordered_json extra{{"os_info", OperatingSystem()}, {"os_type", DeviceModel()}};
    return engine::Json::Dump(extra);
}

// ---- before the first frame

void Inits::ConnectAnalytics() {
    // The player data store reaches the analytics and attribution fronts through its hooks; what
    // another part of the program (or a test) has set already stays.
    PlayerServiceHooks& hooks = PlayerServiceHooks::Get();
    if (!hooks.setCommonProperty)
        hooks.setCommonProperty = [](const std::string& name, const nlohmann::ordered_json& value) {
            // Before the record exists there is nothing to update: building it sends all twelve.
            if (TAData* ta = TAData::Existing()) ta->Commons.Set(name, value);
        };
    if (!hooks.sendThemeChange)
        hooks.sendThemeChange = [](const std::string& type, const std::string& change, const std::string& id,
                                   int cost) {
            TAData::Event::theme_change e;
            e.theme_type = type;
            e.change_type = change;
            e.theme_id = id;
            e.cost = cost;
            TAData::Event::Send(e);
        };
    if (!hooks.taLogin) hooks.taLogin = [](const std::string& id) { SdkTA::Login(id); };
    if (!hooks.taDistinctId) hooks.taDistinctId = [] { return SdkTA::GetDistinctId(); };
    if (!hooks.adjustGetAdid) hooks.adjustGetAdid = [] { return SDKAdjust::AdjustGetAdid(); };
    // The static's address is the relay's key. It is the same on each call, so the Contains check
    // stops a second relay from being added when the scene is created again. An attribution
    // without an adid is passed on as an empty string.
    static const int attributionRelay = 0;
    if (!SDKAdjust::eventAttributionChanged.Contains(&attributionRelay))
        SDKAdjust::eventAttributionChanged.Add(&attributionRelay, [](const SDKAdjust::Attribution& a) {
            PlayerServiceHooks::Get().eventAttributionChanged.Invoke(a.adid.value_or(""));
        });
    // Unlike the hooks above, these delegates are replaced on each call. They look up their
    // singletons when they run, so creation order does not matter, and they answer with an empty
    // string when nothing is found.
    QoAdjust::delegateRemoteText = [](const std::string& key, const std::string& defaultValue) {
        return QoAppConfig::GetGameFunctionSettingString(key, defaultValue).value_or("");
    };
    QoShare::delegateCachedDeviceId = [] {
        TaskBackup* backup = TaskBackup::S();
        return backup ? backup->cachedDeviceId() : std::string();
    };
    TAData::delegateLoadAccountId = [] {
        if (DataManager* data = DataManager::S()) data->LoadAccountId();
    };
    TAData::delegateAccountId = [] {
        DataManager* data = DataManager::S();
        return data ? data->account_id() : std::string();
    };
    // The values are read when the source runs, not when it is set, which allows this to happen
    // before storage is loaded. If a singleton is absent, its fields keep the defaults of
    // StartValues.
    TAData::SetStartValuesSource([] {
        TAData::StartValues v;
        auto* s = PlayerStorageMgr::S();
        DataManager* data = DataManager::S();
        if (s) {
            v.font_size = s->isLargerTextCard() ? 1 : 0;
            v.anime_speed = s->animationSpeed();
            v.right_hand_mode = !s->isUseLeftHand();
            v.auto_hint = s->isAutoHint();
            v.coin = s->coin();
            v.earned_coins = s->earnedCoin();
            v.stage = s->totalWinCount();
            v.totalPlayCount = s->totalPlayCount();
        }
        if (data) {
            auto index = [](const DataManager::ShopItemPtr& item) {
                // A shop category without a selected item is reported as "0".
                return item ? std::to_string(item->index) : std::string("0");
            };
            v.background_id = index(data->GetSelectedShopBackground());
            v.card_face_id = index(data->GetSelectedShopCardFace());
            v.card_back_id = index(data->GetSelectedShopCardBack());
        }
        return v;
    });
}

void Inits::OnStart() {
    engine::Runtime::Get().SetTargetFrameRate(60);
    // The threshold grows with the screen: a height of 1000 gives 20 pixels of movement before a
    // press becomes a drag.
    engine::EventSystem::Current().pixelDragThreshold = static_cast<float>(engine::Screen::Height() / 50);
    // Only the first touch counts: the input layer reports one pointer.

    // Each ad event reaches exactly one start-up handler, however often scene "game" starts.
    MvAd::eventClick.Set(AdSubscriber(), &Inits::OnAdClick);
    MvAd::eventReward.Set(AdSubscriber(), &Inits::OnAdRewarded);
    MvAd::eventPresent.Set(AdSubscriber(), &Inits::OnAdPresent);

    if (TasksMgr* tasks = TasksMgr::S()) tasks->OnStart();
    GuideMgr::S()->RefreshCurrentGuideData(false);
    if (GameMgr* game = GameMgr::S()) game->InitGameScene();

    // Analytics login: the account id the events carry is loaded once.
    TAData::Shared().Login();
    // Follows Login, since the event carries the account id loaded there.
    TAData::Event::Send(TAData::Event::app_launch{true});
    if (DataManager* data = DataManager::S()) MvGamePlugin::OnUserLevel(data->Level());
    // The handler is a static method, so the pending request holds no pointer to this component.
    if (TaskBackup* backup = TaskBackup::S()) backup->GetAccountStatusInfo(&Inits::OnAccountStatus);
    XkJni::SetBackgroundModeEnable(true);
    ADMgr::S()->SendQuery();
}

void Inits::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) {
        // A pause that the app itself caused sends no ad query.
        if (!XkJni::IsPausedByApp()) ADMgr::S()->SendQuery();
    } else {
        QoStaRecord::OnEventAppOpen();
    }
}

// ---- ad events

void Inits::OnAdClick(MvAd::AdType adType, const MvAd::OptText&, const MvAd::OptText&) {
    // Clicks on other kinds of ad are not counted.
    if (adType == MvAd::AdType::Interstitial) QoStaRecord::OnEventAdClick(MvSta::AdType::Interstitial);
}

void Inits::OnAdRewarded(MvAd::AdType, const MvAd::OptText&, const MvAd::OptText&) {
    // The reported kind is fixed: a reward from whichever ad type counts as a rewarded video.
    QoStaRecord::OnEventAdRewarded(MvSta::AdType::Rewardedvideo);
}

void Inits::OnAdPresent(MvAd::AdType adType, const MvAd::OptText&, const MvAd::OptText&) {
    if (auto kind = PresentedKind(adType)) QoStaRecord::OnEventAdPresent(*kind);
}

// Translates by name between two separate enumerations, so their numeric values need not agree. An
// unlisted kind gives no value, and OnAdPresent then records nothing.
std::optional<MvSta::AdType> Inits::PresentedKind(MvAd::AdType adType) {
    switch (adType) {
    case MvAd::AdType::Banner:
        return MvSta::AdType::Banner;
    case MvAd::AdType::Bbanner:
        return MvSta::AdType::Bbanner;
    case MvAd::AdType::Interstitial:
        return MvSta::AdType::Interstitial;
    case MvAd::AdType::RewardedVideo:
        return MvSta::AdType::Rewardedvideo;
    case MvAd::AdType::Native:
        return MvSta::AdType::Native;
    default:
        return std::nullopt;
    }
}

// ---- the account check

void Inits::OnAccountStatus(int status) {
    // The status arrives as a plain number, and one that matches no case ends in the default
    // branch. There the number is appended to the translated error text, and the dialog's callback
    // asks the program to quit.
    switch (static_cast<TaskBackup::AccountStatusEnum>(status)) {
    case TaskBackup::AccountStatusEnum::Normal:
        return;
    case TaskBackup::AccountStatusEnum::Deleting:
        CancelDeleteAccountDialog::Show(nullptr, false);
        return;
    case TaskBackup::AccountStatusEnum::Deleted:
        MvFacebook::Logout();
        AccountIsDeleteDialog::Show(&Inits::AfterAccountDeleted);
        return;
    default:
        CommonDialog::ShowWarning(CommonDialog::TranslateOrSelf("SystemError") + std::to_string(status),
                                  [] { engine::Runtime::Get().RequestQuit(); });
        return;
    }
}

// Runs once the deleted-account dialog calls back. A player at level 1 with no coins is not asked
// anything and goes straight to the restart; level 1 with 30 coins still gets the choice. Without
// a DataManager the summary is 0 coins and rank 1, which also restarts at once.
void Inits::AfterAccountDeleted() {
    DataManager* data = DataManager::S();
    TaskBackup::DataSummary summary;
    summary.coins = data ? data->CoinNum() : 0;
    summary.rank = data ? data->Level() : 1;
    if (summary.rank <= 1 && summary.coins <= 0) {
        RestartApp();
        return;
    }
    AccountSelectData::Show(summary, [](bool bConfirm) {
        // Only the explicit erase choice drops the data on this device.
        if (!bConfirm) {
            PlayerPrefsMgr::DeleteAllData();
            // Saved before the restart message, so that the erased state is stored before anything
            // reacts to it.
            PlayerPrefsMgr::Save(true);
        }
        RestartApp();
    });
}

// Sends a message and leaves the restart itself to its receivers. A full pause is ended first by
// closing its panel.
void Inits::RestartApp() {
    if (GameMgr* game = GameMgr::Peek(); game && game->IsPausingByFull()) PausePanel::ForceClose();
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RestartApp);
}
