#include "native/MvCB.h"

#include "native/JavaClasses.h"
#include "native/NativeCall.h"
#include "native/SDKAdjust.h"
#include "native/XkJni.h"

bool MvCB::HasInterstitial() {
    return MvCB_Android::HasMorvelInterstitialOnly();
}

void MvCB::ShowInterstitial(const std::string& token) {
    XkJni::IsPausedByApp(true);
    MvCB_Android::ShowMorvelInterstitialOnly(token);
}

void MvCB::CacheBanner() {
    MvCB_Android::CacheBanner();
}
bool MvCB::HasMoreGames(bool cached) {
    return MvCB_Android::HasMore(cached);
}
void MvCB::CacheMoreGames() {
    MvCB_Android::CacheMore();
}

std::vector<MvCBItemMoreGame> MvCB::GetMoreGames() {
    std::vector<MvCBItemMoreGame> out;
    if (!MvCB_Android::HasMore(true)) return out;
    auto text = MvCB_Android::GetMoreGames();
    if (!text || text->empty()) return out;
    auto parsed = NativeJson::Parse(*text);
    if (!parsed || !parsed->is_array()) return out;
    for (auto& element : *parsed) {
        MvCBItemMoreGame item;
        if (item.ParseJsonData(element)) out.push_back(item);
    }
    return out;
}

void MvCB::Track(const char* urlTemplate, const MvCBItemMoreGame& item) {
    if (!item.AdjustTracker || item.AdjustTracker->empty()) return;
    auto campaign = MvCB_Android::GetAppID();
    SDKAdjust::AdjustTrackUrl(urlTemplate, *item.AdjustTracker, campaign, MvCBItemMoreGame::adgroup,
                              item.AdjustCreative);
}

void MvCB::OnMoreGameItemDidPresent(const MvCBItemMoreGame& item) {
    Track(kImpressionUrl, item);
}

void MvCB::OnMoreGameItemDidClick(const MvCBItemMoreGame& item) {
    Track(kClickUrl, item);
    MvCB_Android::OnMoreItemDidClick(item.ToJsonData().dump());
}

void MvCB::OnItemDidClick(const MvCBItemMoreGame& item) {
    MvCB_Android::OnMoreItemDidClick(item.ToJsonData().dump());
}

bool MvCB::OnMoreReadyMessage(const std::optional<std::string>& message) {
    if (!message || eventReadyMore.Empty() || message->size() <= 2) return true;
    auto parsed = NativeJson::ParseMessage("moreDidRefresh", *message);
    if (!parsed) return false;
    eventReadyMore.Invoke(NativeJson::GetLong(*parsed, "size", 0), NativeJson::GetLong(*parsed, "caches", 0));
    return true;
}

// ---- Java calls ----

using JavaClasses::kMorvelKit;
using JavaClasses::kXkJni;
using NC = NativeCall;

bool MvCB_Android::HasMorvelInterstitialOnly() {
    return NC::Bool(kXkJni, "hasMorvelInterstitialOnly");
}
void MvCB_Android::ShowMorvelInterstitialOnly(const std::string& token) {
    NC::Void(kXkJni, "showMorvelInterstitialOnly", {NC::Str(token)});
}
void MvCB_Android::CacheBanner() {
    NC::Void(kMorvelKit, "cacheBanner");
}
bool MvCB_Android::HasMore(bool cached) {
    return NC::Bool(kMorvelKit, "hasMore", {NC::Flag(cached)});
}
void MvCB_Android::CacheMore() {
    NC::Void(kMorvelKit, "cacheMore");
}
std::optional<std::string> MvCB_Android::GetMoreGames() {
    return NC::String(kMorvelKit, "getMoreGames");
}
void MvCB_Android::OnMoreItemDidClick(const std::string& json) {
    NC::Void(kMorvelKit, "onMoreItemDidClick", {NC::Str(json)});
}
std::optional<std::string> MvCB_Android::GetAppID() {
    return NC::String(kXkJni, "getAppID");
}
