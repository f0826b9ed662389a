#pragma once
// The front of the maker's statistics SDK: start-up with the product id and the A/B version,
// levels, pays, ad tokens and ad-slot statistics, batch statistics, user data and test logging.
// It also keeps the player's real-money pays of the last seven days in the settings store.
#include <string>
#include <vector>

class MvSta {
public:
    enum class AdType {
        Banner = 0,
        Hbanner = 1,
        Interstitial = 2,
        Rewardedvideo = 3,
        Native = 4,
        Spread = 5,
        Bbanner = 6,
        Splash = 7
    };
    enum class IapType { Dollars = 0, Coins = 1 };
    enum class NoticeType {
        DailyChallenge = 1,
        Wakeup = 2,
        DailyReward = 3,
        DailyTask = 4,
        NextDayNoon = 5,
        NormalNight = 6,
        SaturdayNoon = 7
    };

    // One day of the seven-day pay list.
    struct PayRecord {
        double time = 0; // Unix seconds of the day's midnight
        float value = 0; // real-money pays of that day
    };

    // Written directly into the settings store (not part of the backup).
    static constexpr const char* kPay7DKey = "MvSta_Pay7D";

    // Short start: the application id only.
    static void Start(const std::string& appId);
    // Long start: also the A/B version (split into its flags) and the application version.
    static void Start(const std::string& appId, const std::string& deviceId, const std::string& abtest,
                      const std::string& version, const std::string& extra);
    static bool IsStarted();
    static const std::string& GetAppId();
    static const std::string& GetABVersion();
    // Replaces the A/B version and its flags.
    static void SetABVersionByCloud(const std::string& abversion);
    // Part `index` (from 0) of the A/B version is exactly "1".
    static bool IsABVersionOn(int index);
    static int GetAppOpenDays();
    static int GetAppOpenDaysCont();
    static void ClientPushAwoke(int type, double time, double awakeTime);
    // `type` is an IapType value; real-money pays are first added to the seven-day list.
    static void OnPay(float value, int payId, int levelId, int type, const std::string& extra);
    static std::string GetToken(int adId, int levelId);
    static void OnAdPresent(const std::string& token, AdType adType, bool shown);
    static void OnEventBatch(const std::string& path, const std::string& json);
    static void OnPlayLevel(int levelId, const std::string& extra);
    static void OnLevelEnd(int levelId, bool passed, int moves, const std::string& extra);
    static void OnEvent(int eventId, int levelId, const std::string& extra);
    static void OnUserData(const std::string& json);
    static void LogTestData(const std::string& json);
    // False exactly when the device's country is "CN" (any letter case).
    static bool ShouldTrackIap();

    static const std::vector<PayRecord>& PayList();
    // Forgets the process state (tests).
    static void Reset();

private:
    static void ReadPayList();
    static void RecordDayPay(float value);
    static void SavePayList();
};

// The Java calls of the statistics front.
class MvSta_Android {
public:
    static void Start(const std::string& appId);
    static void StartV2(const std::string& appId, const std::string& deviceId, const std::string& abtest,
                        const std::string& version, const std::string& extra);
    static int GetAppOpenDays();
    static int GetAppOpenDaysCont();
    static void OnPay(float value, int payId, int levelId, int type, const std::string& extra);
    static std::string GetToken(int adId, int levelId);
    static void OnAdPresentByToken(const std::string& token, int adType, bool shown);
    static void OnEventBatch(const std::string& path, const std::string& json);
    static void OnPlayLevel(int levelId, const std::string& extra);
    static void OnLevelEnd(int levelId, bool passed, int moves, const std::string& extra);
    static void OnEvent(int eventId, int levelId, const std::string& extra);
    static void OnUserData(const std::string& json);
    static void LogTestData(const std::string& json);
    static std::string GetCountryCode();
};
