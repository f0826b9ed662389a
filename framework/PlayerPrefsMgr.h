#pragma once
// The game's gateway to the settings store: typed reads and writes, a backup registry of the keys
// written with backup on (exported as one JSON document and restored from one), and disk saves
// coalesced to about one a second.
#include "framework/Singleton.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class PlayerPrefsMgr : public Kestrel::TMonoSingleton<PlayerPrefsMgr> {
public:
    enum class ValueType { Float = 0, Int = 1, String = 2 };

    static constexpr const char* kCachedKeysKey = "PlayerPrefsMgrCachedKeys";
    static constexpr const char* kDeviceIdKey = "PlayerPrefsMgrDeviceId";

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static bool HasKey(const std::string& key);

    static void SetInt(const std::string& key, int value, bool backup = true);
    static void SetFloat(const std::string& key, float value, bool backup = true);
    static void SetString(const std::string& key, const std::string& value, bool backup = true);
    static void DeleteKey(const std::string& key, bool backup = true);
    static void Save(bool directly = false);
    static void DeleteAllData();

    static std::string Backup();

    // What a restore keeps, demands and bounds.
    struct RestoreRules {
        // Keys that live only on this device, or prefixes of them ending in '*' ("isSystemPushOpen"
        // always): never deleted nor written from a snapshot.
        std::vector<std::string> keepOnDevice;
        // Keys the snapshot must register with that kind and hold: what the player was shown of
        // it before agreeing to the restore.
        std::vector<std::pair<std::string, ValueType>> required;
        // The value an int of that key may be restored with (its reads' bounds); none: as it is.
        std::function<int(const std::string& key, int value)> boundInt;
    };
    // Restores a snapshot made by Backup. It is checked whole first: an object whose registry text
    // parses, every registered member of its registered kind, every required key registered and
    // held. A bad snapshot changes nothing and gives false. Keys kept on the device stay as they
    // are; members outside the registry are skipped; an int out of its bounds is restored bounded,
    // with a log line. Saves at once.
    static bool Recover(const nlohmann::ordered_json& data, const RestoreRules& rules);
    static bool Recover(const nlohmann::ordered_json& data,
                        const std::vector<std::string>& keepOnDevice = {});
    // The check Recover makes before it touches anything; why receives the reason of a refusal.
    static bool CheckSnapshot(const nlohmann::ordered_json& data, const RestoreRules& rules,
                              std::string* why = nullptr);
    static bool CheckSnapshot(const nlohmann::ordered_json& data, std::string* why = nullptr);

    // Forgets the registry read from the store, as a new process would (tests that change stores).
    static void ForgetLoadedRegistry();

    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    double timer = 1.0; // seconds since the last flush check; the first frame checks at once
};
