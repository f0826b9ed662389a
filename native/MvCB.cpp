#include "native/MvCB.h"

#include <cctype>

#include "native/JavaClasses.h"
#include "native/NativeCall.h"
#include "native/SDKAdjust.h"
#include "native/XkJni.h"

#include "engine/Files.h"

#include <filesystem>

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

std::string MvCB::CacheFolder() {
    return engine::Files::Join(engine::Files::DataDir(), kCacheFolderName);
}

bool MvCB::IsSafeFileName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    bool onlyDots = true;
    for (unsigned char c : name) {
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
        if (c != '.') onlyDots = false;
    }
    return !onlyDots;
}

std::optional<std::string> MvCB::ConfineToCache(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    fs::path given(path);
    if (!given.is_absolute()) return std::nullopt;
    std::error_code ec;
    fs::path folder = fs::weakly_canonical(fs::path(CacheFolder()), ec);
    if (ec) return std::nullopt;
    fs::path resolved = fs::weakly_canonical(given, ec);
    if (ec) return std::nullopt;
    auto f = folder.begin();
    auto r = resolved.begin();
    for (; f != folder.end(); ++f, ++r)
        if (r == resolved.end() || *f != *r) return std::nullopt;
    if (r == resolved.end()) return std::nullopt; // the folder itself is no picture
    return resolved.string();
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
