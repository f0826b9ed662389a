// The show half of the ad manager: banners, big banners and native ads, interstitials, the house
// interstitial and rewarded videos through the native fronts, the break curtain around full-screen
// ads, the reward and fill listeners, and the rewarded-video ask statistics.
#include "ads/ADBreakPanel.h"
#include "ads/ADMgr.h"
#include "app/CommonDialog.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "app/UIMgr.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Timer.h"
#include "framework/Utils.h"
#include "native/MvAd.h"
#include "native/MvCB.h"
#include "native/MvFirebase.h"
#include "native/MvSta.h"
#include "native/NativeJson.h"
#include "native/QoStaRecord.h"
#include "native/TAData.h"
#include "native/VxNimboMessenger.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
constexpr const char* kChannel = "ads";

// Subscriber tags of the manager's handlers on the receiver's events.
const int kInterstitialHandler = 1;
// Several of the manager's handlers can sit on one event: eventInterstitialDidClose takes tags 2,
// 3 and 5. Distinct tags let one be removed without touching the others.
const int kCrossPromotionClose = 2;
const int kCrossPromotionAltFull = 3;
const int kVideoResult = 4;
const int kVideoAlternative = 5;

void Breadcrumb(const std::string& line) {
    MvFirebase::CrashlyticsLog(line);
}

void RecordWatchedVideo() {
    if (auto* s = PlayerStorageMgr::S()) s->todayWatchVideoCount(s->todayWatchVideoCount() + 1);
}

Kestrel::Timer* Timer() {
    return Kestrel::Timer::S();
}
} // namespace

// ---- small banner

void ADMgr::ShowBanner(int slot) {
    // GetBannerType is not consulted here, so the gates hold only if the caller has asked first.
    Breadcrumb("CL_ShowBanner_" + std::to_string(slot));
    QoStaRecord::ShowAD(true, false, MvSta::GetToken(slot, currentLevel()), QoStaBannerTracker::Banner);
    m_bannerSlot = slot;
}

void ADMgr::HideBanner() {
    QoStaRecord::ShowAD(false, false, "", QoStaBannerTracker::Banner);
    m_bannerSlot = -1;
}

// Pauses nest: the first one hides the banner and the last matching resume brings it back. The
// counter stops at kMaxPausingCount, so a fifth pause is dropped and four resumes undo all five.
void ADMgr::PauseBanner() {
    if (m_bannerPausingCount >= kMaxPausingCount) return;
    if (m_bannerPausingCount++ != 0) return;
    // Copied on the first pause alone and before the hide, so it describes the banner as it was
    // and ResumeBanner can repeat the call with the same position, token and tracker.
    m_bannerData = XkJni::banner;
    if (m_bannerData.visible)
        QoStaRecord::ShowAD(false, m_bannerData.top, m_bannerData.token,
                            static_cast<QoStaBannerTracker>(m_bannerData.tracker));
}

void ADMgr::ResumeBanner() {
    // A resume without a pause is ignored, which keeps the counter from going below zero. A banner
    // that was not visible at the first pause stays hidden.
    if (m_bannerPausingCount <= 0) return;
    if (--m_bannerPausingCount != 0) return;
    if (m_bannerData.visible)
        QoStaRecord::ShowAD(true, m_bannerData.top, m_bannerData.token,
                            static_cast<QoStaBannerTracker>(m_bannerData.tracker));
}

// ---- big banner and native ad

void ADMgr::ShowBbanner(int nADID, float x, float y, float w, float h) {
    // Decides for itself, whatever the caller asked before. Kind and slot are kept even when
    // nothing can be shown; pause and resume then only count.
    m_currentBBannerType = GetBBannerType(nADID);
    m_currentBBannerSlot = nADID;
    if (m_currentBBannerType == AdType::Native) {
        // The rectangle is passed on before the show call. The native ad is reported under
        // kSlotNativeToken and not under nADID.
        MvAd::SetNativeAdRect(x, y, w, h);
        QoGameConfig* config = QoGameConfig::current();
        std::string theme = config ? config->GetNativeThemeById(2).value_or("") : std::string();
        MvAd::ShowNativeAd(theme, MvSta::GetToken(kSlotNativeToken, currentLevel()));
    } else if (m_currentBBannerType == AdType::BBanner) {
        MvAd::ShowBbanner(MvSta::GetToken(nADID, currentLevel()), x, y, w, h, "bbanner_0", true);
    }
}

void ADMgr::HideBbanner() {
    // Both formats are hidden without a look at the current kind. Clearing the kind keeps a later
    // ResumeBbanner from bringing the ad back.
    MvAd::HideBbanner("bbanner_0", true);
    MvAd::HideNativeAd(true);
    m_currentBBannerType = AdType::None;
    m_currentBBannerSlot = 0;
}

void ADMgr::PauseBbanner() {
    // Nests like PauseBanner, with a counter of its own. The kind is kept, because ResumeBbanner
    // needs it to know which format to bring back.
    if (m_bbannerPausingCount >= kMaxPausingCount) return;
    if (m_bbannerPausingCount++ != 0) return;
    if (m_currentBBannerType == AdType::Native) MvAd::HideNativeAd(false);
    if (m_currentBBannerType == AdType::BBanner) MvAd::HideBbanner("bbanner_0", false);
}

void ADMgr::ResumeBbanner() {
    if (m_bbannerPausingCount <= 0) return;
    if (--m_bbannerPausingCount != 0) return;
    if (m_currentBBannerType == AdType::Native) MvAd::ShowNativeAd("", "");
    if (m_currentBBannerType == AdType::BBanner) MvAd::ResumeBbanner("bbanner_0", "");
}

// ---- interstitials

bool ADMgr::ShowInterstitialAD(int slot, float loadingSeconds) {
    SubscribeAdEvents();
    // The counter and the event come before the decision, so refused requests are seen too. A true
    // result means that a show is scheduled, not that an ad is on screen.
    ++m_interstitialAsks[slot];
    eventInterstitialAsked.Invoke(slot, loadingSeconds);
    Breadcrumb("CL_ShowInterstitialAD_" + std::to_string(slot));
    const std::string token = MvSta::GetToken(slot, currentLevel());
    const AdType kind = GetInterstitialADType(slot);
    switch (kind) {
    // Only a missing fill is reported and followed by a placement call; CoolDownTime ends in the
    // default branch and returns false without either.
    case AdType::None:
        MvSta::OnAdPresent(token, MvSta::AdType::Interstitial, false);
        MvAd::EnablePlacementSubs("fullscreen_0");
        return false;
    case AdType::CrossPromotion:
        // ShowCrossPromotion repeats the decision for the house slot and records that slot's
        // cooldown; the cooldown of the slot asked for is not recorded on this path. The close
        // handler set below only leaves a breadcrumb, as OnCrossPromotionClosed takes the curtain
        // down.
        if (!ShowCrossPromotion(kSlotCrossPromotion, loadingSeconds)) return false;
        VxNimboMessenger::eventInterstitialDismissed.Remove(this, kInterstitialHandler);
        VxNimboMessenger::eventInterstitialDidClose.Set(
            this, [this](const std::string& text) { OnCrossPromotionAltFullDismiss(text); },
            kCrossPromotionAltFull);
        ClearInterBooks();
        m_lastInterstitialKind = AdType::CrossPromotion;
        return true;
    case AdType::Interstitial: {
        QoGameConfig* config = QoGameConfig::current();
        const float delay = config ? config->GetAdDelay(slot) : 0;
        const int64_t filter = config ? config->GetAdPlatformFilter(slot) : -1;
        ScheduleInterstitialShow(++m_lastRequest, token, delay, loadingSeconds, filter);
        ClearInterBooks();
        RecordCoolDown(slot);
        // Has to be set before returning true: ShowVideoAD reads it to choose the close event it
        // waits for.
        m_lastInterstitialKind = AdType::Interstitial;
        return true;
    }
    default:
        return false;
    }
}

void ADMgr::ScheduleInterstitialShow(int, const std::string& token, float delay, float loadingSeconds,
                                     int64_t filter) {
    // Two timers in a row: the curtain goes up after delay, and the ad is requested loadingSeconds
    // later. A delay of 1 and a loading time of 0.6 request it after about 1.6 seconds.
    Timer()->Post2Really(
        [this, token, loadingSeconds, filter](int) {
            ADBreakPanel::Show(loadingSeconds, nullptr);
            Timer()->Post2Really(
                [this, token, filter](int) {
                    // Set right before the native call and removed by the handler itself, so it
                    // answers one dismissal. Closing the curtain is left to the dismiss handler of
                    // SubscribeAdEvents.
                    VxNimboMessenger::eventInterstitialDismissed.Set(
                        this, [this](const std::string& text) { OnInterstitialDismissed(text); },
                        kInterstitialHandler);
                    // As in GetInterstitialADType, -1 means that no platform filter applies.
                    if (filter == -1)
                        MvAd::ShowADMobInterstitialOnly(token, "fullscreen_0");
                    else
                        MvAd::ShowAdWithPlatforms(token, "fullscreen_0", filter);
                },
                loadingSeconds);
        },
        delay);
}

bool ADMgr::ShowCrossPromotion(int slot, float loadingSeconds) {
    SubscribeAdEvents();
    if (GetCrossPromotionADType(slot) != AdType::CrossPromotion) return false;
    // Unlike the network interstitial there is no separate delay: the curtain goes up in this call
    // and the house ad follows after loadingSeconds. The cooldown starts now, at scheduling.
    Timer()->Post2Really(
        [this](int) {
            VxNimboMessenger::eventInterstitialDidClose.Set(
                this, [this](const std::string& text) { OnCrossPromotionClosed(text); },
                kCrossPromotionClose);
            MvCB::ShowInterstitial("");
        },
        loadingSeconds);
    ADBreakPanel::Show(loadingSeconds, nullptr);
    RecordCoolDown(slot);
    return true;
}

void ADMgr::OnInterstitialDismissed(const std::string& text) {
    VxNimboMessenger::eventInterstitialDismissed.Remove(this, kInterstitialHandler);
    Breadcrumb("CL_OnInterstitialDismiss_" + text);
    // The show may have used up the cached ad, so the fill listeners are told to look again.
    NotifyFill(AdType::Interstitial);
}

void ADMgr::OnCrossPromotionClosed(const std::string&) {
    VxNimboMessenger::eventInterstitialDidClose.Remove(this, kCrossPromotionClose);
    // The house ad reports its close through VxNimboMessenger and not through MvAd::eventDismiss,
    // so the curtain has to be taken down here.
    ADBreakPanel::Hide();
}

void ADMgr::OnCrossPromotionAltFullDismiss(const std::string& text) {
    VxNimboMessenger::eventInterstitialDidClose.Remove(this, kCrossPromotionAltFull);
    Breadcrumb("CL_OnCrossPromotionAltFullDismiss_" + text);
}

// ---- rewarded videos

void ADMgr::ShowNoVideoAlert() {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    ui->OpenUIDialog(Kestrel::eUIClassName::CommonDialog, [](engine::SceneObject* o) {
        if (auto* dialog = o ? o->GetComponent<CommonDialog>() : nullptr)
            dialog->SetData(std::string("video is not available"), nullptr, 0, true, false, std::nullopt);
    });
}

// True means that a show is scheduled; the result comes later through OnVideoResult or
// OnVideoAlternativeClosed. Each successful call takes a new request number and replaces the
// pending request, whose late messages then fail the number test. A false result leaves the
// pending request as it was.
bool ADMgr::ShowVideoAD(int slot, bool showAlert) {
    SubscribeAdEvents();
    Breadcrumb("CL_ShowVideoAD_" + std::to_string(slot));
    const std::string token = MvSta::GetToken(slot, currentLevel());
    const AdType kind = GetVideoADType(slot);
    if (kind == AdType::None || kind == AdType::CoolDownTime) {
        if (showAlert) ShowNoVideoAlert();
        if (kind == AdType::None) MvAd::EnablePlacementSubs("rewardedvideo_0");
        return false;
    }
    if (kind == AdType::Interstitial) {
        if (!ShowInterstitialAD(kSlotVideoAlternative, 0.6f)) return false;
        // Has to run before the new number is stored, since it sets m_videoRequest to 0. It waits
        // for ShowInterstitialAD to succeed, so that a refusal does not cut off an earlier
        // request.
        DropVideoHandlers();
        const int request = ++m_lastRequest;
        m_videoRequest = request;
        // The alternative listens to the close of what was actually put on its way: the house
        // interstitial reports its close on another message than a network interstitial.
        auto& closed = m_lastInterstitialKind == AdType::CrossPromotion
                           ? VxNimboMessenger::eventInterstitialDidClose
                           : VxNimboMessenger::eventInterstitialDismissed;
        closed.Set(
            this, [this, request](const std::string& text) { OnVideoAlternativeClosed(request, text); },
            kVideoAlternative);
    } else {
        DropVideoHandlers();
        const int request = ++m_lastRequest;
        m_videoRequest = request;
        // Two ways lead to the result: a tap on the locked curtain, which counts as watched, and
        // the native message. Both carry this request's number, and the first to arrive clears
        // m_videoRequest, so the other one finds no match and pays nothing.
        ADBreakPanel::Show(0.8f, [this, request] { OnVideoResult(request, true); });
        VxNimboMessenger::eventRewardedVideoResult.Set(
            this, [this, request](bool watched) { OnVideoResult(request, watched); }, kVideoResult);
        Timer()->Post2Really(
            [this, request, token](int) {
                // Within the 0.6 seconds the request may have been replaced or settled; its video
                // is then not started.
                if (m_videoRequest != request) return;
                MvAd::ShowVideoOnly(token);
            },
            0.6);
    }
    m_videoRequestSlot = slot;
    // Must be set before the watch starts, or the timeout would be measured from an earlier
    // request.
    m_videoRequestAt = engine::Time::RealTime();
    // This copy outlives DropVideoHandlers, which clears m_videoRequest. AddRewardVideoListener
    // compares the two to tell whether this request is still waiting.
    m_lastShownRequest = m_videoRequest;
    m_lastShownSlot = slot;
    WatchPendingRequest();
    // Recorded for the slot asked for. When an interstitial stood in, ShowInterstitialAD has
    // already recorded the cooldown of the slot it used.
    RecordCoolDown(slot);
    ClearVideoBooks();
    return true;
}

// Ends the wait for a result: handlers, request number and watch timer go together, while the
// reward listeners stay on their stack. The timer id is reset even when there is no timer object
// to cancel it on, so that WatchPendingRequest can start again.
void ADMgr::DropVideoHandlers() {
    VxNimboMessenger::eventRewardedVideoResult.Remove(this, kVideoResult);
    VxNimboMessenger::eventInterstitialDismissed.Remove(this, kVideoAlternative);
    VxNimboMessenger::eventInterstitialDidClose.Remove(this, kVideoAlternative);
    m_videoRequest = 0;
    if (m_watchTimer != -1)
        if (auto* timer = Kestrel::Timer::Peek()) timer->Cancel(m_watchTimer);
    m_watchTimer = -1;
}

void ADMgr::WatchPendingRequest() {
    if (m_watchTimer != -1) return;
    m_watchTimer = Timer()->Post2Really(
        [this](int) {
            if (m_videoRequest == 0) return;
            // Time under an ad or the curtain does not count, as each tick there restarts the
            // clock. If the screen was last seen covered at second 50, the request is given up at
            // about second 170, and no listener is called.
            if (MvAd::IsAdPresent() || m_adIsPresenting) {
                m_videoRequestAt = engine::Time::RealTime();
                return;
            }
            if (engine::Time::RealTime() - m_videoRequestAt < kResultTimeoutSeconds) return;
            engine::Log::Warning(kChannel, "no result of the video of slot " +
                                               std::to_string(m_videoRequestSlot) +
                                               " came; its handlers are dropped");
            DropVideoHandlers();
        },
        1.0, -1);
}

void ADMgr::OnVideoResult(int request, bool watched) {
    if (request != m_videoRequest) return; // a late or repeated result of an earlier request
    // Dropped before the delivery because the listener may call ShowVideoAD at once; dropping
    // afterwards would throw that new request away.
    DropVideoHandlers();
    Breadcrumb(std::string("CL_OnVideoDismiss_") + (watched ? "True" : "False"));
    DeliverVideoResult(request, watched, AdType::RewardedVideo);
    NotifyFill(AdType::RewardedVideo);
}

void ADMgr::OnVideoAlternativeClosed(int request, const std::string& text) {
    if (request != m_videoRequest) return;
    DropVideoHandlers();
    Breadcrumb("CL_OnInterstitialAltVideoDismiss_" + text);
    RecordWatchedVideo();
    DeliverVideoResult(request, true, AdType::Interstitial);
    NotifyFill(AdType::Interstitial);
}

void ADMgr::DeliverVideoResult(int request, bool watched, AdType shown) {
    if (m_allRewardVideoListeners.empty()) return;
    // The listener pushed for this request; else the top one, as long as it was not pushed for
    // another request (a listener of an earlier, replaced request is never paid by this one).
    auto it = std::find_if(m_allRewardVideoListeners.rbegin(), m_allRewardVideoListeners.rend(),
                           [&](const RewardVideoListenerGroup& g) { return g.request == request; });
    // Take result 8 and a stack with requests 7 and 0, the last on top: nothing matches, and the
    // top listener, bound to no request, is paid. With 0 below and 7 on top, result 8 pays nobody.
    if (it == m_allRewardVideoListeners.rend()) {
        if (m_allRewardVideoListeners.back().request != 0) {
            engine::Log::Warning(kChannel, "a video result found no listener of its own request");
            return;
        }
        it = m_allRewardVideoListeners.rbegin();
    }
    // Moved out and erased before the call, so the listener may add or remove listeners itself.
    // std::next(it).base() is the forward iterator to the same element; it.base() would point one
    // past it.
    RewardVideoListenerGroup group = std::move(*it);
    m_allRewardVideoListeners.erase(std::next(it).base());
    // Reached only when a listener was found, so a video result without one does not raise the
    // daily count.
    if (watched && shown == AdType::RewardedVideo) RecordWatchedVideo();
    if (group.listener) group.listener(watched, shown);
}

// ---- listeners

void ADMgr::AddRewardVideoListener(int slot, OnRewardVideoCallback callback) {
    // Keeps one listener per slot: adding again drops the old one and puts the new one on top of
    // the stack.
    RemoveRewardVideoListener(slot);
    // Request 0 marks a listener pushed before its show or without one; DeliverVideoResult falls
    // back to it when it is on top.
    RewardVideoListenerGroup group{slot, std::move(callback), 0};
    // Pushed right after its own ShowVideoAD: bound to that request.
    if (m_videoRequest != 0 && m_lastShownRequest == m_videoRequest && m_lastShownSlot == slot)
        group.request = m_videoRequest;
    m_allRewardVideoListeners.push_back(std::move(group));
}

void ADMgr::RemoveRewardVideoListener(int slot) {
    auto it = std::find_if(m_allRewardVideoListeners.begin(), m_allRewardVideoListeners.end(),
                           [slot](const RewardVideoListenerGroup& g) { return g.adId == slot; });
    if (it != m_allRewardVideoListeners.end()) m_allRewardVideoListeners.erase(it);
}

bool ADMgr::HasRewardVideoListener(int slot) const {
    return std::any_of(m_allRewardVideoListeners.begin(), m_allRewardVideoListeners.end(),
                       [slot](const RewardVideoListenerGroup& g) { return g.adId == slot; });
}

int ADMgr::AddAdFillChangedListener(OnAdFillChangedCallback callback) {
    SubscribeAdEvents();
    // Ids count up from 1 and start over only in ResetForTests, so an old id does not hit a newer
    // listener.
    m_allAdFillListeners[++m_currentAdFillListenerID] = std::move(callback);
    return m_currentAdFillListenerID;
}

void ADMgr::RemoveAdFillChangedListener(int id) {
    // The entry is emptied and not erased, and NotifyFill skips empty ones. An unknown id is
    // ignored.
    if (auto it = m_allAdFillListeners.find(id); it != m_allAdFillListeners.end()) it->second = nullptr;
}

void ADMgr::NotifyFill(AdType kind) {
    auto listeners = m_allAdFillListeners; // a listener may remove itself while being told
    // The loop runs over the copy but asks the live map before each call, so a listener removed by
    // an earlier one in the same round is not told. One added during the round waits for the next.
    for (auto& [id, callback] : listeners)
        if (callback && m_allAdFillListeners[id]) callback(kind);
}

// ---- rewarded-video ask statistics

void ADMgr::QueryForAVideo(int slot) {
    const AdType kind = GetVideoADType(slot);
    const bool counted = slot == 34 || slot == 41 || slot == 42;
    if (kind == AdType::RewardedVideo || kind == AdType::None) {
        if (counted) {
            TAData::Event::Send(TAData::Event::ad_ask(slot, 1));
            DebugTALog("send_ad_ask:" + std::to_string(slot) + ";count:1");
        }
        RecordQueryForAVideo(slot, false);
    }
    if (kind == AdType::Interstitial)
        DebugTALog("ad_id:" + std::to_string(slot) + ";ad_type:" + AdTypeName(kind));
    if (kind == AdType::RewardedVideo && counted) {
        TAData::Event::Send(TAData::Event::ad_ask_success(slot, 1));
        DebugTALog("send_ad_ask_success:" + std::to_string(slot) + ";count:1");
    }
}

void ADMgr::RecordQueryForAVideo(int slot, bool polling) {
    pre_ask_result = false;
    const AdType kind = GetVideoADType(slot);
    const bool success = kind == AdType::RewardedVideo;
    if (polling) {
        if (auto mark = RecordQueryADIDAskResult.find(slot); mark != RecordQueryADIDAskResult.end()) {
            pre_ask_result = mark->second;
            if (success) return;
            RecordQueryADIDAskResult.erase(mark);
            if (kind != AdType::None) return;
        } else if (kind == AdType::RewardedVideo) {
            RecordQueryADIDAskResult[slot] = true;
        } else if (kind != AdType::None) {
            if (kind == AdType::Interstitial && !temp_Intersititial) {
                temp_Intersititial = true;
                DebugTALog("ad_id:" + std::to_string(slot) + ";ad_type:" + AdTypeName(kind));
            }
            return;
        }
    }
    // The stored counts are read first so that this ask adds to them. The read rebuilds the map,
    // so the reference below must be taken after it.
    ReadQueryRecord();
    QueryADCount& counts = RecordQueryADIDCount[slot];
    ++counts.nAskADCount;
    if (success) ++counts.nAskSuccessADCount;
    RecordQuery();
    DebugTALog("record_ad_ask:" + std::to_string(slot) + ";count:" + std::to_string(counts.nAskADCount));
    if (success)
        DebugTALog("record_ad_ask_success:" + std::to_string(slot) +
                   ";count:" + std::to_string(counts.nAskSuccessADCount));
}

void ADMgr::CleanQueryADIDAskResult(int slot) {
    RecordQueryADIDAskResult.erase(slot);
    temp_Intersititial = false;
}

void ADMgr::ReadQueryRecord() {
    // The map is emptied first, so counts that were not written by RecordQuery are lost here.
    RecordQueryADIDCount.clear();
    auto* data = DataManager::S();
    if (!data) return;
    auto items = data->GetStringArray(kQueryRecordKey, ",");
    if (!items) return;
    for (auto& item : *items) {
        // An item is slot;asks;successes, so "34;5;3,41;2;0" gives slot 34 five asks and three
        // successes, and slot 41 two asks and none. Malformed items are skipped, and the last of
        // two items for one slot wins.
        auto parts = Utils::Split(item, ';');
        if (parts.size() != 3) continue;
        auto slot = NativeJson::ParseInt(parts[0]);
        auto asks = NativeJson::ParseInt(parts[1]);
        auto successes = NativeJson::ParseInt(parts[2]);
        if (!slot || !asks || !successes) continue;
        RecordQueryADIDCount[*slot] = QueryADCount{*asks, *successes};
    }
}

void ADMgr::RecordQuery() {
    // Writes the whole map over the stored text, so the map must have been read from the store
    // beforehand, as RecordQueryForAVideo does.
    adIDCountStr.clear();
    for (auto& [slot, counts] : RecordQueryADIDCount)
        adIDCountStr.push_back(std::to_string(slot) + ";" + std::to_string(counts.nAskADCount) + ";" +
                               std::to_string(counts.nAskSuccessADCount));
    if (auto* data = DataManager::S()) data->SetStringArray(kQueryRecordKey, ",", adIDCountStr);
}

void ADMgr::SendQuery() {
    ReadQueryRecord();
    nlohmann::ordered_json batch = nlohmann::ordered_json::array();
    // Five asks with three successes go out as count_query 5 and count_no_fill 2.
    for (auto& [slot, counts] : RecordQueryADIDCount)
        batch.push_back({{"mode", "rewardedvideo"},
                         {"ad_id", slot},
                         {"count_query", counts.nAskADCount},
                         {"count_no_fill", counts.nAskADCount - counts.nAskSuccessADCount}});
    if (!batch.empty()) {
        const std::string text = engine::Json::Dump(batch);
        MvSta::OnEventBatch("/sta/ad_count", text);
        DebugTALog("sendRecord_ad_sta:" + text);
    }
    // Memory and store are both emptied once the batch is handed over, so the same counts are not
    // sent twice.
    RecordQueryADIDCount.clear();
    PlayerPrefsMgr::DeleteKey(kQueryRecordKey);
}

void ADMgr::DebugTALog(const std::string& text) {
    // Callers build their text in any case; only the logging depends on the test switch.
    if (XkJni::IsTestOn("")) engine::Log::Info(kChannel, "NimboLog_" + text);
}
