#pragma once
// The game's gateway to the settings store: typed reads and writes, a backup registry of the keys
// written with backup on (exported as one JSON document and restored from one), and disk saves
// coalesced to about one a second.
#include "framework/Singleton.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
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
    // Restores a snapshot made by Backup. It is checked whole first: an object whose registry text
    // parses, every registered member of its registered kind. A bad snapshot changes nothing and
    // gives false. Keys that live only on this device ("isSystemPushOpen" and the keys or prefixes,
    // ending in '*', of keepOnDevice) are never deleted nor written from the snapshot; members
    // outside the registry are skipped. Saves at once.
    static bool Recover(const nlohmann::ordered_json& data,
                        const std::vector<std::string>& keepOnDevice = {});
    // The check Recover makes before it touches anything; why receives the reason of a refusal.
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
