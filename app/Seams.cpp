#include "app/Seams.h"

#include "app/ArtRef.h"
#include "app/LoadingTransition.h"
#include "app/PlayerServiceHooks.h"
#include "app/QoConst.h"
#include "app/ResMgr.h"
#include "app/TaskResLoader.h"
#include "engine/Log.h"
#include "native/MvCB.h"
#include "native/MvGamePlugin.h"
#include "native/MvSta.h"
#include "native/SDKAdjust.h"
#include "native/TAData.h"
#include "native/XkJni.h"
#include "shop/ShopItemArt.h"
#include "shop/ShopItemBackground.h"
#include "table/GameStatisticsData.h"
#include "table/GameUi.h"
#include "table/TableHooks.h"

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace {

// The key under which the native events are forwarded into the player hooks.
const int g_bridgeKey = 0;
// Only the address counts, not the value: Set and Contains both receive this one pointer, so
// Report can find the handlers that ConnectPlayerServices registered.
const void* BridgeKey() {
    return &g_bridgeKey;
}

// A row alone installs nothing; the hook also needs a StandIn call in its Connect step. The owner
// text ends up in the warning and in `waitingFor`.
const std::vector<Seams::Waiting> kWaiting = {
    {"PlayerServiceHooks", "cloudIsAuthorized", "MvCloud_V2 (IsAuthorized)"},
    {"PlayerServiceHooks", "cloudUserId", "MvCloud_V2 (GetUserId)"},
    {"PlayerServiceHooks", "setLives", "QoRecovery (Times)"},
    {"PlayerServiceHooks", "cityCount", "TaskCityMgr (GetAllCityInfos)"},
    {"TableHooks", "openPopBreakDialog", "PopBreakDialog"},
    {"ShopItemArt", "cityBackgroundPreview", "Jv.CityInfo (GetBackgroundPreviewSprite)"},
    {"ShopItemArt", "cityCardBack", "Jv.CityInfo (GetCardBackSprite)"},
    {"ShopItemArt", "clearCityBackground", "Jv.CityInfo (ClearBackgroundAssetBundle)"},
    {"ShopItemArt", "isCityBackgroundDownloading", "Jv.UpdateMgr with Jv.CityInfo (GetAssetBundleIsLoading)"},
    {"ShopItemArt", "cityBackgroundDownloadingProgress",
     "Jv.UpdateMgr with Jv.CityInfo (GetAssetBundleLoadingProgress)"},
};

// Both names must match exactly. A null result means the hook is not on the list: StandIn then
// leaves it empty, and Entry leaves `waitingFor` empty.
const char* OwnerOf(const std::string& hooks, const std::string& member) {
    for (const auto& w : kWaiting)
        if (hooks == w.hooks && member == w.member) return w.owner;
    return nullptr;
}

// The stand-in of a hook whose owner comes later: it logs once per hook when it is first called
// and answers as a device without that service (nothing done, an empty or zero answer). Its own
// type tells a stand-in from the real call in the report.
template <class R, class... A> struct StandInCall {
    // Shared, because copying a std::function copies its target: every copy of the hook then sees
    // the same flag, and the warning still appears once. It also lets the const call operator
    // change the flag.
    std::shared_ptr<bool> logged;
    std::string line;
    R operator()(A...) const {
        if (!*logged) {
            *logged = true;
            engine::Log::Warning("seams", line);
        }
        // A value-initialised answer: false for bool, 0 for a number, null for a shared_ptr. R
        // must therefore be default-constructible; a void hook just returns.
        if constexpr (!std::is_void_v<R>) return R{};
    }
};

template <class R, class... A>
void StandIn(std::function<R(A...)>& hook, const std::string& hooks, const std::string& member) {
    if (hook) return;
    const char* owner = OwnerOf(hooks, member);
    if (!owner) return;
    hook = StandInCall<R, A...>{std::make_shared<bool>(false),
                                hooks + "." + member + " is not connected yet (" + owner + " fills it)"};
}

// Compares the stored type with the exact StandInCall that StandIn would create for this
// signature. A lambda has a type of its own and so never matches.
template <class R, class... A> bool IsStandIn(const std::function<R(A...)>& hook) {
    return hook && hook.target_type() == typeid(StandInCall<R, A...>);
}

// Keeps MakeSprite from being called on a null reference; the caller gets a null sprite instead.
std::shared_ptr<engine::Sprite> SpriteOf(const ArtRef& ref) {
    return ref.IsNull() ? nullptr : ref.MakeSprite();
}

// Each hook is tested before it is set, so a call installed earlier wins. Members handled neither
// here nor by StandIn, such as `taLogin` and `levelUp`, keep whatever they held, and Report shows
// them as unfilled if that was nothing.
void ConnectPlayerServices() {
    auto& h = PlayerServiceHooks::Get();
    if (!h.onUserData) h.onUserData = [](const std::string& json) { MvSta::OnUserData(json); };
    if (!h.onUserLevel) h.onUserLevel = [](int level) { MvGamePlugin::OnUserLevel(level); };
    if (!h.sendThemeChange)
        h.sendThemeChange = [](const std::string& themeType, const std::string& changeType,
                               const std::string& themeId, int cost) {
            TAData::Event::Send("theme_change", {{"theme_type", themeType},
                                                 {"change_type", changeType},
                                                 {"theme_id", themeId},
                                                 {"cost", cost}});
        };
    if (!h.isTestOn) h.isTestOn = [](const std::string& key) { return XkJni::IsTestOn(key); };
    if (!h.toast) h.toast = [](const std::string& text) { XkJni::Toast(text); };
    if (!h.hasMoreGames) h.hasMoreGames = [](bool cached) { return MvCB::HasMoreGames(cached); };
    // The native events reach the data store through the hooks' own events.
    MvCB::eventReadyMore.Set(BridgeKey(), [](int64_t size, int64_t caches) {
        // The structure is fetched when the event fires, so nothing is captured. Unlike the hooks
        // above, the two event handlers are set without a test for an earlier one.
        PlayerServiceHooks::Get().eventReadyMore.Invoke(size, caches);
    });
    SDKAdjust::eventAttributionChanged.Set(BridgeKey(), [](const SDKAdjust::Attribution& attribution) {
        // An attribution without an adid is still passed on, as an empty string.
        PlayerServiceHooks::Get().eventAttributionChanged.Invoke(attribution.adid.value_or(""));
    });
    // The statistics records of both draw modes: the all-time and the two today records.
    if (!h.initGameStatisticsDatas)
        h.initGameStatisticsDatas = [] {
            // Two modes times three prefixes make six records. Each key is the prefix followed by
            // the mode number, and the temporary object is built only for what its constructor
            // does.
            for (int mode : {1, 3})
                for (const char* prefix : {GameStatisticsData::kHistoryPrefix,
                                           GameStatisticsData::kLastPrefix, GameStatisticsData::kTodayPrefix})
                    GameStatisticsData(prefix + std::to_string(mode)); // a damaged record is reset here
        };
    if (!h.deleteTodayStatistics)
        h.deleteTodayStatistics = [] {
            // Four records: today and last for each mode. The history prefix is left out, so the
            // all-time records are not touched.
            for (int mode : {1, 3})
                for (const char* prefix : {GameStatisticsData::kTodayPrefix, GameStatisticsData::kLastPrefix})
                    GameStatisticsData(prefix + std::to_string(mode)).DeleteTodayData();
        };

    const std::string n = "PlayerServiceHooks";
    StandIn(h.cloudIsAuthorized, n, "cloudIsAuthorized");
    StandIn(h.cloudUserId, n, "cloudUserId");
    StandIn(h.setLives, n, "setLives");
    StandIn(h.cityCount, n, "cityCount");
}

void ConnectTable() {
    GameUi::WireTableHooks();
    auto& h = TableHooks::Get();
    const std::string n = "TableHooks";
    StandIn(h.openPopBreakDialog, n, "openPopBreakDialog");
}

void ConnectShopArt() {
    auto& a = ShopItemArt::Get();
    if (!a.defaultBackgroundThumbnail)
        a.defaultBackgroundThumbnail = [] {
            return SpriteOf(ArtRef::Sprite(QoConst::kAssetBundleGameDefaultRes, "shopitem_bg_s_0"));
        };
    if (!a.defaultBackground)
        a.defaultBackground = [] {
            // The manager is looked up at each call, not when the hook is joined, so joining may
            // happen before it exists. Until then the answer is a null sprite; the hooks below
            // work the same way.
            return ResMgr::S() ? SpriteOf(ResMgr::S()->spriteDefaultBackground) : nullptr;
        };
    if (!a.defaultCardBack)
        a.defaultCardBack = [] {
            return ResMgr::S() ? SpriteOf(ResMgr::S()->spriteDefaultCardBack) : nullptr;
        };
    if (!a.winAnimationThumbnail)
        a.winAnimationThumbnail = [](int index) {
            return ResMgr::S() ? SpriteOf(ResMgr::S()->GetWinAnimationThumbnail(index)) : nullptr;
        };
    if (!a.cardFaceThumbnail)
        a.cardFaceThumbnail = [](int artIndex) {
            return ResMgr::S() ? SpriteOf(ResMgr::S()->GetCardFaceThumbnail(artIndex)) : nullptr;
        };
    if (!a.cardFrontResGradeOfUserGrade)
        a.cardFrontResGradeOfUserGrade = [](int grade) {
            TaskResLoader* loader = TaskResLoader::S();
            // Without a loader the user grade is returned unchanged: grade 2 gives 2.
            return loader ? loader->GetCardFrontResGradeOfUserGrade(grade) : grade;
        };
    // The restart's transition asks the selected background for its full picture: the built-in
    // one needs no load; a city's comes from its bundle once the journey's cities exist.
    if (!LoadingTransition::HasBackgroundSource()) {
        auto logged = std::make_shared<bool>(false);
        // Written out instead of using StandInCall because index 0 must stay silent. Both cases
        // answer nullopt, but another index also logs, once for all items: if index 3 has logged,
        // a later index 5 does not.
        LoadingTransition::SetBackgroundSource(
            [logged](ShopItemBackground& item) -> std::optional<LoadingTransition::BackgroundRequest> {
                if (item.index == 0) return std::nullopt;
                if (!*logged) {
                    *logged = true;
                    engine::Log::Warning("seams", "a city background's full picture is not connected yet "
                                                  "(Jv.CityInfo (GetBackgroundSpriteAsync) fills it)");
                }
                return std::nullopt;
            });
    }
    const std::string n = "ShopItemArt";
    StandIn(a.cityBackgroundPreview, n, "cityBackgroundPreview");
    StandIn(a.cityCardBack, n, "cityCardBack");
    StandIn(a.clearCityBackground, n, "clearCityBackground");
    StandIn(a.isCityBackgroundDownloading, n, "isCityBackgroundDownloading");
    StandIn(a.cityBackgroundDownloadingProgress, n, "cityBackgroundDownloadingProgress");
}

// `waitingFor` comes from the list, not from the hook, so it stays set after the real owner has
// taken over; only `standIn` then turns false. F must be a std::function for IsStandIn to accept
// it.
template <class F> Seams::Seam Entry(const std::string& hooks, const std::string& member, const F& f) {
    Seams::Seam s;
    s.hooks = hooks;
    s.member = member;
    s.filled = static_cast<bool>(f);
    if (const char* owner = OwnerOf(hooks, member)) s.waitingFor = owner;
    s.standIn = IsStandIn(f);
    return s;
}

// Every member of the three structures is in the report: a new hook must be added there (and
// filled, or put on the waiting list), or these sizes stop matching.
using AnyHook = std::function<void()>;
// The checks count on std::function having one size for all signatures. Change a number here only
// together with the matching SEAM lines below: raising the number alone compiles, but the new hook
// is then absent from the report.
static_assert(sizeof(TableHooks) == 26 * sizeof(AnyHook), "a new TableHooks member is missing from Report");
static_assert(sizeof(ShopItemArt) == 11 * sizeof(AnyHook), "a new ShopItemArt member is missing from Report");
static_assert(sizeof(PlayerServiceHooks) == 20 * sizeof(AnyHook) + sizeof(engine::Event<const std::string&>) +
                                                sizeof(engine::Event<int64_t, int64_t>),
              "a new PlayerServiceHooks member is missing from Report");

} // namespace

namespace Seams {

const std::vector<Waiting>& WaitingList() {
    return kWaiting;
}

void ConnectAll() {
    ConnectPlayerServices();
    ConnectTable();
    ConnectShopArt();
}

// Only inspects the hooks and calls none of them. The result is a snapshot of 60 entries, 22 + 26
// + 11 and one for the transition; later assignments do not show in it.
std::vector<Seam> Report() {
    std::vector<Seam> out;
// The name and the function come from the same token, so an entry cannot carry another member's
// name, and a removed or renamed member stops the build.
#define SEAM(S, obj, m) out.push_back(Entry(S, #m, obj.m))
    const auto& p = PlayerServiceHooks::Get();
    const std::string ps = "PlayerServiceHooks";
    SEAM(ps, p, setCommonProperty);
    SEAM(ps, p, onUserData);
    SEAM(ps, p, onUserLevel);
    SEAM(ps, p, sendThemeChange);
    SEAM(ps, p, taLogin);
    SEAM(ps, p, taDistinctId);
    SEAM(ps, p, isTestOn);
    SEAM(ps, p, toast);
    SEAM(ps, p, adjustGetAdid);
    SEAM(ps, p, hasMoreGames);
    SEAM(ps, p, cloudIsAuthorized);
    SEAM(ps, p, cloudUserId);
    SEAM(ps, p, setLives);
    SEAM(ps, p, cityCount);
    SEAM(ps, p, cityUnlockByLevel);
    SEAM(ps, p, levelUp);
    SEAM(ps, p, isLockFunction);
    SEAM(ps, p, initGameStatisticsDatas);
    SEAM(ps, p, deleteTodayStatistics);
    SEAM(ps, p, pruneDailyChallengeRecords);
    // The events are not std::function members, so Entry cannot take them. Here `filled` means
    // that the native event holds the forwarding handler under BridgeKey.
    Seam ready;
    ready.hooks = ps;
    ready.member = "eventReadyMore";
    ready.filled = MvCB::eventReadyMore.Contains(BridgeKey());
    out.push_back(ready);
    Seam attribution;
    attribution.hooks = ps;
    attribution.member = "eventAttributionChanged";
    attribution.filled = SDKAdjust::eventAttributionChanged.Contains(BridgeKey());
    out.push_back(attribution);

    const auto& t = TableHooks::Get();
    const std::string ts = "TableHooks";
    SEAM(ts, t, openDialogs);
    SEAM(ts, t, triggerBlockPanel);
    SEAM(ts, t, showGrayPanel);
    SEAM(ts, t, openMagicWandOffer);
    SEAM(ts, t, openPopBreakDialog);
    SEAM(ts, t, hideBottomBarInGame);
    SEAM(ts, t, localize);
    SEAM(ts, t, playCardSound);
    SEAM(ts, t, playFoundationSound);
    SEAM(ts, t, foundationSoundCount);
    SEAM(ts, t, haptic);
    SEAM(ts, t, setHapticsActive);
    SEAM(ts, t, staPlayLevel);
    SEAM(ts, t, pluginPlayLevel);
    SEAM(ts, t, staLevelEnd);
    SEAM(ts, t, pluginLevelEnd);
    SEAM(ts, t, pluginExitLevel);
    SEAM(ts, t, adjustFinishGame);
    SEAM(ts, t, adjustBuyPoint);
    SEAM(ts, t, levelPassed);
    SEAM(ts, t, tasksLevelUp);
    SEAM(ts, t, sendEvent);
    SEAM(ts, t, remoteLevel);
    SEAM(ts, t, hasCutout);
    SEAM(ts, t, topInset);
    SEAM(ts, t, inGameSpinGuideDue);

    const auto& a = ShopItemArt::Get();
    const std::string as = "ShopItemArt";
    SEAM(as, a, defaultBackgroundThumbnail);
    SEAM(as, a, defaultBackground);
    SEAM(as, a, defaultCardBack);
    SEAM(as, a, cityBackgroundPreview);
    SEAM(as, a, cityCardBack);
    SEAM(as, a, clearCityBackground);
    SEAM(as, a, isCityBackgroundDownloading);
    SEAM(as, a, cityBackgroundDownloadingProgress);
    SEAM(as, a, winAnimationThumbnail);
    SEAM(as, a, cardFaceThumbnail);
    SEAM(as, a, cardFrontResGradeOfUserGrade);
#undef SEAM
    // Only `filled` is worked out for this entry. It is true for whichever source is set,
    // including the one from ConnectShopArt that answers nullopt.
    Seam transition;
    transition.hooks = "LoadingTransition";
    transition.member = "backgroundSource";
    transition.filled = LoadingTransition::HasBackgroundSource();
    out.push_back(transition);
    return out;
}

} // namespace Seams
