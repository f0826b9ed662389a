#pragma once
// The front of the maker's cross-promotion: the house interstitial, the more-games list with its
// house banner, the list's readiness event and the tracking of more-games impressions and clicks.
#include "engine/Event.h"
#include "native/MvCBItemMoreGame.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class MvCB {
public:
    using ReadyCallback = std::function<void(int64_t size, int64_t caches)>;
    static inline engine::Event<int64_t, int64_t> eventReadyMore;

    // Tracking address templates, placeholders left for the attribution SDK to fill.
    static constexpr const char* kImpressionUrl =
        "https://view.adjust.com/impression/{tracker}?campaign={campaign_macro}&adgroup={adgroup}"
        "&creative={creative}&idfa={idfa}&idfv={idfv}&gps_adid={gaid}&android_id={andid}&fire_adid={"
        "fireadid}";
    static constexpr const char* kClickUrl =
        "https://app.adjust.com/{tracker}?campaign={campaign_macro}&adgroup={adgroup}"
        "&creative={creative}&idfa={idfa}&idfv={idfv}&gps_adid={gaid}&android_id={andid}&fire_adid={"
        "fireadid}";

    static bool HasInterstitial();
    // Marks the coming pause as the game's own, then shows the house interstitial.
    static void ShowInterstitial(const std::string& token);
    static void CacheBanner();
    static bool HasMoreGames(bool cached);
    static void CacheMoreGames();
    // The more-games list; empty when the SDK has none or its text is unusable.
    static std::vector<MvCBItemMoreGame> GetMoreGames();
    static void OnMoreGameItemDidPresent(const MvCBItemMoreGame& item);
    static void OnMoreGameItemDidClick(const MvCBItemMoreGame& item);
    static void OnItemDidClick(const MvCBItemMoreGame& item);
    static constexpr const char* kCacheFolderName = "crosspromotion";
    // The folder the SDK keeps the downloaded more-games pictures in ("<data dir>/crosspromotion").
    static std::string CacheFolder();
    // The picture path of an entry when it names a regular file inside the cache folder as the
    // folder is named (".." resolved in the text): none for an empty path, a relative one, one
    // that leaves the folder, one through a link (the folder itself being one included), or one
    // that is no regular file of at most kMaxPictureBytes (a FIFO would block its reader).
    static std::optional<std::string> ConfineToCache(const std::string& path);
    static constexpr size_t kMaxPictureBytes = size_t(4) << 20;
    // A name that may become one file name: letters, digits, '.', '_' and '-', not only dots, at
    // most 100 bytes.
    static bool IsSafeFileName(const std::string& name);
    // The receiver's more-games reply; false when the text was malformed and dropped.
    static bool OnMoreReadyMessage(const std::optional<std::string>& message);

private:
    static void Track(const char* urlTemplate, const MvCBItemMoreGame& item);
};

// The Java calls of the cross-promotion front.
class MvCB_Android {
public:
    static bool HasMorvelInterstitialOnly();
    static void ShowMorvelInterstitialOnly(const std::string& token);
    static void CacheBanner();
    static bool HasMore(bool cached);
    static void CacheMore();
    static std::optional<std::string> GetMoreGames();
    static void OnMoreItemDidClick(const std::string& json);
    static std::optional<std::string> GetAppID();
};
