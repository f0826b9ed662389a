/*
 * Drives the cross-promotion side of the SDK: its own interstitial, the "more games" list, click
 * and impression tracking, and checks on cached picture paths. The list comes from Java as JSON
 * text and is turned into MvCBItemMoreGame values; when one is clicked, it is turned back into
 * JSON for Java. Tracking goes separately through SDKAdjust. OnMoreReadyMessage takes the refresh
 * message and passes its two counts to eventReadyMore.
 */
#include "native/MvCB.h"

#include <cctype>

#include "native/JavaClasses.h"
#include "native/NativeCall.h"
#include "native/SDKAdjust.h"
#include "native/XkJni.h"

#include "engine/Files.h"
#include "engine/Json.h"

#include <filesystem>

bool MvCB::HasInterstitial() {
    return MvCB_Android::HasMorvelInterstitialOnly();
}

void MvCB::ShowInterstitial(const std::string& token) {
    // Set before the ad is requested, in the same order as the full-screen ads in MvAd.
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

// Asks for the list only when HasMore(true) agrees. Absent text, broken JSON and a non-array all
// give an empty list, so callers cannot tell these cases from "no games".
std::vector<MvCBItemMoreGame> MvCB::GetMoreGames() {
    std::vector<MvCBItemMoreGame> out;
    if (!MvCB_Android::HasMore(true)) return out;
    auto text = MvCB_Android::GetMoreGames();
    if (!text || text->empty()) return out;
    auto parsed = NativeJson::Parse(*text);
    if (!parsed || !parsed->is_array()) return out;
    for (auto& element : *parsed) {
        MvCBItemMoreGame item;
        // An element that ParseJsonData rejects is skipped and the rest are kept, so the result
        // can be shorter than the array.
        if (item.ParseJsonData(element)) out.push_back(item);
    }
    return out;
}

// An item without a tracker is silently not tracked. The app ID from Java is sent as the campaign.
void MvCB::Track(const char* urlTemplate, const MvCBItemMoreGame& item) {
    if (!item.AdjustTracker || item.AdjustTracker->empty()) return;
    auto campaign = MvCB_Android::GetAppID();
    SDKAdjust::AdjustTrackUrl(urlTemplate, *item.AdjustTracker, campaign, MvCBItemMoreGame::adgroup,
                              item.AdjustCreative);
}

void MvCB::OnMoreGameItemDidPresent(const MvCBItemMoreGame& item) {
    Track(kImpressionUrl, item);
}

// Differs from OnItemDidClick by the tracking call, so calling both for one click would report it
// to Java twice.
void MvCB::OnMoreGameItemDidClick(const MvCBItemMoreGame& item) {
    Track(kClickUrl, item);
    MvCB_Android::OnMoreItemDidClick(engine::Json::Dump(item.ToJsonData()));
}

void MvCB::OnItemDidClick(const MvCBItemMoreGame& item) {
    MvCB_Android::OnMoreItemDidClick(engine::Json::Dump(item.ToJsonData()));
}

std::string MvCB::CacheFolder() {
    return engine::Files::Join(engine::Files::DataDir(), kCacheFolderName);
}

// Accepts 1 to 100 characters from letters, digits, '.', '_' and '-'. "icon-1.png" passes;
// "a/b.png" fails on the slash, and ".." fails because it holds nothing but dots.
bool MvCB::IsSafeFileName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    bool onlyDots = true;
    // The unsigned type matters: std::isalnum has undefined behaviour for negative values other
    // than EOF, which bytes above 127 could become as plain char.
    for (unsigned char c : name) {
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
        if (c != '.') onlyDots = false;
    }
    return !onlyDots;
}

std::optional<std::string> MvCB::ConfineToCache(const std::string& path) {
    namespace fs = std::filesystem;
    // A std::string can hold a NUL, but system calls stop reading there, so the path checked and
    // the path opened could differ.
    if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    // Resolves "." and ".." by text before the comparison: with a folder /d/c, "/d/c/../x.png"
    // becomes "/d/x.png" and no longer matches.
    const fs::path given = fs::path(path).lexically_normal();
    if (!given.is_absolute()) return std::nullopt;
    // The folder as it is named, not where its links lead: a link anywhere from the folder down
    // (the folder itself included) would let the list reach outside it.
    const fs::path folder = fs::path(CacheFolder()).lexically_normal();
    auto f = folder.begin();
    auto g = given.begin();
    // Compares whole components, so "/d/c2/x.png" does not pass for folder "/d/c" as a text prefix
    // would. The empty component left by a trailing slash ends the loop.
    for (; f != folder.end() && !f->empty(); ++f, ++g)
        if (g == given.end() || *f != *g) return std::nullopt;
    if (g == given.end()) return std::nullopt; // the folder itself is no picture
    std::error_code ec;
    fs::path walked = folder;
    if (fs::symlink_status(walked, ec).type() != fs::file_type::directory) return std::nullopt;
    for (; g != given.end(); ++g) {
        if (g->empty()) continue;
        walked /= *g;
        // symlink_status reports a link itself instead of following it, so a link at any level
        // fails the type test below. A missing entry fails it too.
        const fs::file_type type = fs::symlink_status(walked, ec).type();
        // For "a/b.png", "a" must be a directory and "b.png" a regular file. A trailing slash
        // leaves an empty component, which is not counted as the last one.
        const bool last = std::next(g) == given.end() || std::next(g)->empty();
        if (type != (last ? fs::file_type::regular : fs::file_type::directory)) return std::nullopt;
    }
    // A picture is read whole: only a regular file of a picture's size.
    if (!engine::Files::IsReadableFile(walked.string(), kMaxPictureBytes)) return std::nullopt;
    return walked.string();
}

bool MvCB::OnMoreReadyMessage(const std::optional<std::string>& message) {
    // Nothing to deliver counts as handled: no message, no handlers, or a text of at most 2
    // characters such as "{}". False is left for text that fails to parse.
    if (!message || eventReadyMore.Empty() || message->size() <= 2) return true;
    auto parsed = NativeJson::ParseMessage("moreDidRefresh", *message);
    if (!parsed) return false;
    // Each count falls back to 0 on its own, so {"size":5} raises the event with (5, 0).
    eventReadyMore.Invoke(NativeJson::GetLong(*parsed, "size", 0), NativeJson::GetLong(*parsed, "caches", 0));
    return true;
}

// ---- Java calls ----

using JavaClasses::kMorvelKit;
using JavaClasses::kXkJni;
using NC = NativeCall;

bool MvCB_Android::HasMorvelInterstitialOnly() {
    // The interstitial calls and getAppID go to kXkJni, while the banner and "more games" calls go
    // to kMorvelKit.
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
