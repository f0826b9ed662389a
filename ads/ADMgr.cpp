// The decision half of the ad manager: the gates of a slot, the cell of its fill policy chosen from
// the no-fill books, and the walk of that cell against what the native ad layer has cached.
#include "ads/ADMgr.h"

#include "ads/ADBreakPanel.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "native/MvAd.h"
#include "native/MvCB.h"
#include "native/MvSta.h"
#include "native/SDKAdjust.h"
#include "native/TAData.h"

#include <cmath>

namespace {
constexpr const char* kChannel = "ads";

// Looked up on each call and not kept, so a configuration that appears later is picked up. The
// warning is logged for the first null only, because the decisions come through here again and
// again; callers must handle null.
QoGameConfig* Config() {
    QoGameConfig* config = QoGameConfig::current();
    if (!config) {
        static bool told = false;
        if (!told) engine::Log::Warning(kChannel, "no remote configuration component: every ad slot refuses");
        told = true;
    }
    return config;
}

// Null means that the kind has no placement to look up: Banner, CrossPromotion and the two values
// that are no ad. GetBBannerType skips such entries of a cell.
const char* PlacementOf(ADMgr::AdType kind) {
    switch (kind) {
    case ADMgr::AdType::Interstitial:
        return "fullscreen_0";
    case ADMgr::AdType::RewardedVideo:
        return "rewardedvideo_0";
    case ADMgr::AdType::BBanner:
        return "bbanner_0";
    case ADMgr::AdType::Native:
        return "native_0";
    default:
        return nullptr;
    }
}

// Maps by name, so the two enums need not share their numbers. CrossPromotion, which goes through
// MvCB, gives no value.
std::optional<MvAd::AdType> NativeKindOf(ADMgr::AdType kind) {
    switch (kind) {
    case ADMgr::AdType::Banner:
        return MvAd::AdType::Banner;
    case ADMgr::AdType::Interstitial:
        return MvAd::AdType::Interstitial;
    case ADMgr::AdType::RewardedVideo:
        return MvAd::AdType::RewardedVideo;
    case ADMgr::AdType::BBanner:
        return MvAd::AdType::Bbanner;
    case ADMgr::AdType::Native:
        return MvAd::AdType::Native;
    default:
        return std::nullopt;
    }
}

// The decisions have two refusals: CoolDownTime when a gate said no (switch, level, cap, cooldown)
// and None when the gates passed but there was nothing to show. Code that reports a missed fill
// tests for None alone; the yes/no asks use this test.
bool Shows(ADMgr::AdType kind) {
    return kind != ADMgr::AdType::None && kind != ADMgr::AdType::CoolDownTime;
}

using FillPolicy = QoGameConfig::AdFillPolicy;
} // namespace

ADMgr::ADMgr() {
    SubscribeAdEvents();
}

// The full-screen show methods and AddAdFillChangedListener call this again, so it relies on Set
// replacing the manager's earlier handler. The dismiss handler closes the curtain after a network
// interstitial or a video; the load handler passes new fills on to NotifyFill.
void ADMgr::SubscribeAdEvents() {
    MvAd::eventDismiss.Set(this, [](MvAd::AdType kind, const MvAd::OptText&, const MvAd::OptText&) {
        if (kind == MvAd::AdType::RewardedVideo || kind == MvAd::AdType::Interstitial) ADBreakPanel::Hide();
    });
    MvAd::eventLoad.Set(this, [this](MvAd::AdType kind, const MvAd::OptText&, const MvAd::OptText&) {
        if (kind == MvAd::AdType::RewardedVideo) NotifyFill(AdType::RewardedVideo);
        if (kind == MvAd::AdType::Interstitial) NotifyFill(AdType::Interstitial);
    });
}

// The manager lives to the end of the process: it unsubscribes nothing, as the events it listens
// to may already be gone when it is destroyed.
ADMgr::~ADMgr() = default;

// Compares against AdTypeName, so both directions use the same spelling. The match is exact, case
// included, and a new enum value has to be added to this list as well as to the switch.
std::optional<ADMgr::AdType> ADMgr::AdTypeFromName(const std::string& name) {
    for (AdType k : {AdType::CoolDownTime, AdType::None, AdType::Banner, AdType::Interstitial,
                     AdType::RewardedVideo, AdType::BBanner, AdType::Native, AdType::CrossPromotion})
        if (name == AdTypeName(k)) return k;
    return std::nullopt;
}

const char* ADMgr::AdTypeName(AdType kind) {
    switch (kind) {
    case AdType::CoolDownTime:
        return "CoolDownTime";
    case AdType::None:
        return "None";
    case AdType::Banner:
        return "Banner";
    case AdType::Interstitial:
        return "Interstitial";
    case AdType::RewardedVideo:
        return "RewardedVideo";
    case AdType::BBanner:
        return "BBanner";
    case AdType::Native:
        return "Native";
    case AdType::CrossPromotion:
        return "CrossPromotion";
    }
    return "None";
}

// No wins is level 1, and so is a missing storage, so a slot with open level 1 is open from the
// start.
int ADMgr::currentLevel() const {
    auto* s = PlayerStorageMgr::S();
    return s ? s->totalWinCount() + 1 : 1;
}

int ADMgr::totalPlayCount() const {
    auto* s = PlayerStorageMgr::S();
    return s ? s->totalPlayCount() : 0;
}

int64_t ADMgr::NowSeconds() const {
    return static_cast<int64_t>(std::floor(engine::Time::UnixNow()));
}

// Without a configuration the answer is 1073741824, a level out of practical reach, so a caller
// that compares levels finds the slot closed.
int ADMgr::GetADOpenLevel(int slot) const {
    QoGameConfig* config = Config();
    return config ? config->GetAdOpenLevelConfig(slot) : 1 << 30;
}

// ---- gates

bool ADMgr::CoolDownRefuses(int slot) {
    // Config() is not tested here, so callers must have done it; they do so in the same || chain,
    // where this call comes last. The books are keyed by cdName, so slots that name the same
    // cooldown share it.
    auto policy = Config()->GetAdCoolDownPolicy(slot);
    using T = QoGameConfig::AdCoolDownPolicy::Type;
    if (policy->cdType == T::Deals) {
        // With cdValue 2 and a last show at play count 10, counts 10 and 11 refuse (2 > 0, 2 > 1)
        // and 12 passes. A name with no show on record passes too.
        auto it = m_lastAppearDeals.find(policy->cdName);
        return it != m_lastAppearDeals.end() &&
               policy->cdValue > static_cast<float>(totalPlayCount() - it->second);
    }
    if (policy->cdType == T::Times) {
        auto it = m_lastAppearTimes.find(policy->cdName);
        return it != m_lastAppearTimes.end() &&
               policy->cdValue > static_cast<float>(NowSeconds() - it->second);
    }
    return false;
}

// Called when a show is scheduled, not when the ad closes. A policy of neither type writes
// nothing, in step with CoolDownRefuses, which lets it pass.
void ADMgr::RecordCoolDown(int slot) {
    QoGameConfig* config = Config();
    if (!config) return;
    auto policy = config->GetAdCoolDownPolicy(slot);
    using T = QoGameConfig::AdCoolDownPolicy::Type;
    if (policy->cdType == T::Deals) m_lastAppearDeals[policy->cdName] = totalPlayCount();
    if (policy->cdType == T::Times) m_lastAppearTimes[policy->cdName] = NowSeconds();
}

// Seconds left of a Times cooldown: after a show at 1000 with cdValue 60, the answer at 1045 is
// 15. The value goes to zero and below once the cooldown is over. Deals cooldowns and names
// without a show give 0.
int ADMgr::GetCoolDownTime(int slot) {
    QoGameConfig* config = Config();
    if (!config) return 0;
    auto policy = config->GetAdCoolDownPolicy(slot);
    if (policy->cdType != QoGameConfig::AdCoolDownPolicy::Type::Times) return 0;
    auto it = m_lastAppearTimes.find(policy->cdName);
    if (it == m_lastAppearTimes.end()) return 0;
    return static_cast<int>(it->second + static_cast<int64_t>(policy->cdValue) - NowSeconds());
}

// ---- cell choice and no-fill books

int ADMgr::ChooseCell(const void* p, Books books, int& last, int& count) const {
    // The pointer is untyped and the cast checks nothing, so p must come from GetAdFillPolicy.
    const auto& policy = *static_cast<const FillPolicy*>(p);
    const int cells = static_cast<int>(policy.sortedAdPolicieCells.size());
    last = 0;
    count = 0;
    // With a single cell there is nothing to step through, and last and count stay 0 whatever the
    // books hold.
    if (cells <= 1) return 0;
    if (auto it = books.first->find(policy.policyName); it != books.first->end()) last = it->second;
    if (auto it = books.second->find(policy.policyName); it != books.second->end()) count = it->second;
    // A no-fill on record from another play count adds one, however many deals lie between. The
    // grown count is stored by NoFill and not here, so repeated asks within one deal get the same
    // cell.
    if (last != 0 && last != totalPlayCount()) ++count;
    int i = 0;
    if (count > 0) {
        // Each interval is the number of counted deals its cell lasts. With intervals 2 and 3 and
        // three cells, counts 0 and 1 give cell 0, counts 2 to 4 give cell 1, and 5 or more give
        // cell 2.
        int left = count;
        for (int interval : policy.policyIntervals) {
            left -= interval;
            if (left < 0) break;
            ++i;
        }
    }
    // A trailing interval (as many intervals as cells) or a stored count past the end keeps the
    // last cell in use.
    return std::min(i, cells - 1);
}

// With several cells, a failed walk is stored once per play count: failing at 7 stores last 7 and
// count 0, failing again at 7 changes nothing, and failing at 8 stores count 1. An absent entry
// reads as 0, so a failure at play count 0 is not stored.
void ADMgr::NoFill(const std::string& policyName, Books books, int last, int count) {
    if (last == totalPlayCount()) return;
    (*books.first)[policyName] = totalPlayCount();
    (*books.second)[policyName] = count;
}

// Empties the books of all interstitial policies, not just the one that was shown, so each starts
// again from its first cell.
void ADMgr::ClearInterBooks() {
    m_interLastNoFillDeal.clear();
    m_interNoFillDeals.clear();
}

void ADMgr::ClearVideoBooks() {
    m_videoLastNoFillDeal.clear();
    m_videoNoFillDeals.clear();
}

// ---- decisions

ADMgr::AdType ADMgr::GetBannerType(int slot) {
    // The cache is not looked at for a small banner: passing the gates is enough, so None is not
    // an answer here.
    QoGameConfig* config = Config();
    if (!config || XkJni::IsLowEndDevice() || XkJni::IsIAPNoAD() || !config->GetAdSwitchConfig(slot) ||
        currentLevel() < config->GetAdOpenLevelConfig(slot))
        return AdType::CoolDownTime;
    return AdType::Banner;
}

ADMgr::AdType ADMgr::GetBBannerType(int slot) {
    QoGameConfig* config = Config();
    if (!config || XkJni::IsIAPNoAD() || !config->GetAdSwitchConfig(slot) ||
        currentLevel() < config->GetAdOpenLevelConfig(slot))
        return AdType::CoolDownTime;
    auto policy = config->GetAdFillPolicy(slot);
    if (!policy || policy->sortedAdPolicieCells.empty()) return AdType::None;
    // Only the first cell is used, without cooldown or no-fill books. Types and grades are
    // parallel lists, and the first entry with a cached ad of its grade wins.
    const auto& cell = policy->sortedAdPolicieCells.front();
    for (size_t i = 0; i < cell.sortedAdTypes.size(); ++i) {
        const char* placement = PlacementOf(cell.sortedAdTypes[i]);
        if (placement && MvAd::HasAdWithGrades(static_cast<uint32_t>(cell.sortedAdGrades[i]), placement))
            return cell.sortedAdTypes[i];
    }
    return AdType::None;
}

ADMgr::AdType ADMgr::GetCrossPromotionADType(int slot) {
    QoGameConfig* config = Config();
    if (!config || !config->GetAdSwitchConfig(slot) || currentLevel() < config->GetAdOpenLevelConfig(slot) ||
        MvAd::IsAdPresent() || CoolDownRefuses(slot))
        return AdType::CoolDownTime;
    // The house interstitial has no fill policy, so having one ready is the whole fill test.
    return MvCB::HasInterstitial() ? AdType::CrossPromotion : AdType::None;
}

// More than a query: a walk that finds nothing is entered in the no-fill books, so a plain ask can
// move a later deal on to the next cell.
ADMgr::AdType ADMgr::GetInterstitialADType(int slot) {
    QoGameConfig* config = Config();
    if (!config || !config->GetAdSwitchConfig(slot) || currentLevel() < config->GetAdOpenLevelConfig(slot) ||
        MvAd::IsAdPresent() || CoolDownRefuses(slot))
        return AdType::CoolDownTime;
    const int64_t filter = config->GetAdPlatformFilter(slot);
    auto policy = config->GetAdFillPolicy(slot);
    if (!policy || policy->sortedAdPolicieCells.empty()) return AdType::None;
    Books books{&m_interLastNoFillDeal, &m_interNoFillDeals};
    int last = 0, count = 0;
    const auto& cell = policy->sortedAdPolicieCells[ChooseCell(policy.get(), books, last, count)];
    for (size_t i = 0; i < cell.sortedAdTypes.size(); ++i) {
        AdType kind = cell.sortedAdTypes[i];
        if (kind == AdType::Interstitial) {
            // All three must hold: enough interstitials cached in total, one of this entry's
            // grade, and, unless the filter is -1, one from the allowed platforms.
            if (MvAd::AdCacheCount(MvAd::AdType::Interstitial) >= config->GetAdRequireNums(slot) &&
                MvAd::HasAdWithGrades(static_cast<uint32_t>(cell.sortedAdGrades[i]), "fullscreen_0") &&
                (filter == -1 || MvAd::HasAdWithPlatforms("fullscreen_0", filter)))
                return AdType::Interstitial;
        } else if (kind == AdType::CrossPromotion) {
            // The house interstitial has to pass the gates and cooldown of kSlotCrossPromotion on
            // top of those this slot has already passed.
            if (Shows(GetCrossPromotionADType(kSlotCrossPromotion))) return AdType::CrossPromotion;
        }
    }
    NoFill(policy->policyName, books, last, count);
    return AdType::None;
}

ADMgr::AdType ADMgr::GetVideoADType(int slot) {
    QoGameConfig* config = Config();
    auto* storage = PlayerStorageMgr::S();
    // The daily cap refuses from equality on: with a maximum of 10, the tenth watched video closes
    // the slot.
    const int watched = storage ? storage->todayWatchVideoCount() : 0;
    if (!config || !config->GetAdSwitchConfig(slot) || currentLevel() < config->GetAdOpenLevelConfig(slot) ||
        watched >= config->GetOneDayMaxVideoCount() || CoolDownRefuses(slot))
        return AdType::CoolDownTime;
    auto policy = config->GetAdFillPolicy(slot);
    if (!policy || policy->sortedAdPolicieCells.empty()) return AdType::None;
    Books books{&m_videoLastNoFillDeal, &m_videoNoFillDeals};
    int last = 0, count = 0;
    const auto& cell = policy->sortedAdPolicieCells[ChooseCell(policy.get(), books, last, count)];
    // Cached ads are added up per kind over the entries of the cell. With a need of 3, one ad in
    // the first entry and two in the second make 3, and the second entry returns the kind.
    std::map<AdType, int> sums;
    for (size_t i = 0; i < cell.sortedAdTypes.size(); ++i) {
        AdType kind = cell.sortedAdTypes[i];
        const auto grade = static_cast<uint32_t>(cell.sortedAdGrades[i]);
        // An interstitial can stand in for a video when the install is not organic and
        // kSlotVideoAlternative would show something. That inner decision may write the
        // interstitial no-fill books.
        bool considered = kind == AdType::RewardedVideo;
        if (kind == AdType::Interstitial)
            considered = !SDKAdjust::IsOrganic() && Shows(GetInterstitialADType(kSlotVideoAlternative));
        if (!considered || !MvAd::HasAdWithGrades(grade, PlacementOf(kind))) continue;
        int need = 1;
        if (auto it = cell.adRequireNums.find(kind); it != cell.adRequireNums.end()) need = it->second;
        if (need == 1) return kind;
        // Only RewardedVideo and Interstitial get past the test above, so NativeKindOf has a value
        // here.
        sums[kind] += MvAd::AdCacheCountWithGrades(*NativeKindOf(kind), grade);
        if (sums[kind] >= need) return kind;
    }
    NoFill(policy->policyName, books, last, count);
    return AdType::None;
}

// Tries the grades from Hight down to Low. Default means that the slot shows nothing or that no
// rewarded video is cached, as can happen when an interstitial stands in.
ADMgr::AdGrade ADMgr::GetVideoADGrade(int slot) {
    if (!Shows(GetVideoADType(slot))) return AdGrade::Default;
    for (AdGrade g : {AdGrade::Hight, AdGrade::Middle, AdGrade::Low})
        if (MvAd::HasRewardedVideoWithGrades(static_cast<uint32_t>(g))) return g;
    return AdGrade::Default;
}

// ---- asks

bool ADMgr::AskForABanner(int slot, bool) {
    return Shows(GetBannerType(slot));
}

bool ADMgr::AskForABBanner(int slot, bool record) {
    AdType kind = GetBBannerType(slot);
    // Only None is reported as a failed present; a slot closed by its gates was not looking for an
    // ad.
    if (kind == AdType::None && record)
        MvSta::OnAdPresent(MvSta::GetToken(slot, currentLevel()), MvSta::AdType::Bbanner, false);
    return Shows(kind);
}

bool ADMgr::AskForAnInterstitial(int slot, bool record) {
    // Sent before the decision, so refused asks are counted as well, whatever record says.
    TAData::Event::Send(TAData::Event::ad_should_show(slot, "fullscreen"));
    AdType kind = GetInterstitialADType(slot);
    if (kind == AdType::None && record)
        MvSta::OnAdPresent(MvSta::GetToken(slot, currentLevel()), MvSta::AdType::Interstitial, false);
    return Shows(kind);
}

bool ADMgr::AskForAVideo(int slot, bool) {
    return Shows(GetVideoADType(slot));
}

// Cells are numbered from 1 in the text, so cell 0 reads "1". ChooseCell leaves the books as they
// are, so looking does not change the choice.
std::string ADMgr::PolicyIndexText(int slot, Books books) {
    QoGameConfig* config = Config();
    if (!config) return "nil";
    auto policy = config->GetAdFillPolicy(slot);
    if (!policy || policy->sortedAdPolicieCells.empty()) return "nil";
    if (policy->sortedAdPolicieCells.size() == 1) return "1";
    int last = 0, count = 0;
    return std::to_string(ChooseCell(policy.get(), books, last, count) + 1);
}

std::string ADMgr::GetUsingADPolicyIndexInTest(int slot) {
    return PolicyIndexText(slot, Books{&m_videoLastNoFillDeal, &m_videoNoFillDeals});
}

std::string ADMgr::GetUsingFullADPolicyIndexInTest(int slot) {
    return PolicyIndexText(slot, Books{&m_interLastNoFillDeal, &m_interNoFillDeals});
}

void ADMgr::ResetForTests() {
    // Cancels the watch timer and sets m_videoRequest to 0. m_lastRequest keeps counting, so
    // callbacks still on their way carry numbers that no later request gets.
    DropVideoHandlers();
    m_lastAppearTimes.clear();
    m_lastAppearDeals.clear();
    ClearInterBooks();
    ClearVideoBooks();
    RecordQueryADIDCount.clear();
    RecordQueryADIDAskResult.clear();
    pre_ask_result = false;
    temp_Intersititial = false;
    m_interstitialAsks.clear();
    m_allRewardVideoListeners.clear();
    m_allAdFillListeners.clear();
    m_currentAdFillListenerID = 0;
    m_adIsPresenting = false;
    m_bannerSlot = -1;
    m_currentBBannerType = AdType::None;
    m_currentBBannerSlot = 0;
    m_lastInterstitialKind = AdType::None;
    m_lastShownRequest = 0;
    m_lastShownSlot = 0;
}
