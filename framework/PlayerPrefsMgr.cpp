/*
 * Passes typed reads and writes straight to the settings store and keeps, in memory beside it, a
 * registry of the keys written with backup on and their kinds. Setters and deletions change the
 * store at once, while a changed registry or a deferred save only raises a flag. Flush, run from
 * the update, pause, quit and destroy callbacks, turns those flags into one store save. Backup
 * walks the registry to build a JSON document, and Recover checks such a document in full before
 * it replaces the registered keys.
 */
#include "framework/PlayerPrefsMgr.h"
#include "framework/FrameworkSources.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "framework/Utils.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

using Store = engine::SettingsStore;
using ValueType = PlayerPrefsMgr::ValueType;
using Registry = std::map<std::string, ValueType>;

bool s_isSaveDirty = false;
bool s_isKeysBackupDirty = false;
// Empty until Keys() first reads the stored text; a reset makes the next use read it again. Code
// that resets it must also clear s_isKeysBackupDirty, because the unwritten changes are gone with
// the map.
std::optional<Registry> s_backupKeyMap;

Store& Db() {
    return Store::Get();
}

// Takes a complete decimal number only: "12" gives 12, while "12x", " 12", "+12" and a number too
// large for int give false.
bool ParseDecimal(const std::string& text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

Registry& Keys() {
    if (s_backupKeyMap) return *s_backupKeyMap;
    PlayerPrefsMgr::S(); // the flush runs from now on
    s_backupKeyMap.emplace();
    std::string text = Db().GetString(PlayerPrefsMgr::kCachedKeysKey);
    if (text.empty()) return *s_backupKeyMap;
    std::vector<std::string> tokens = Utils::Split(text, ',');
    // Reads key and kind in pairs: "coins,1,vol,0," registers coins as Int and vol as Float. The
    // bound i + 1 ignores a lone last token, such as an empty one after the closing comma.
    for (size_t i = 0; i + 1 < tokens.size(); i += 2) {
        int kind = 0;
        if (!ParseDecimal(tokens[i + 1], kind)) continue; // a pair whose kind does not parse is skipped
        (*s_backupKeyMap)[tokens[i]] = static_cast<ValueType>(kind);
    }
    return *s_backupKeyMap;
}

std::string RegistryText(const Registry& registry) {
    std::string text;
    for (auto& [key, kind] : registry) {
        text += key;
        text += ',';
        text += std::to_string(static_cast<int>(kind));
        text += ',';
    }
    return text;
}

void Register(const std::string& key, ValueType kind) {
    // The registry text has no escape for commas, so one inside a key would shift every later pair
    // when the text is read back. The setters have already stored the value by now; only its
    // registration is refused.
    if (key.find(',') != std::string::npos) {
        engine::Log::Error("PlayerPrefsMgr", "key with a comma kept out of the backup: " + key);
        return;
    }
    auto& keys = Keys();
    auto it = keys.find(key);
    if (it == keys.end()) {
        keys.emplace(key, kind);
        s_isKeysBackupDirty = true;
    } else if (it->second != kind) {
        it->second = kind;
        s_isKeysBackupDirty = true; // or the old kind would be exported after a restart
    }
}

bool SaveStore() {
    if (Db().Save()) return true;
    s_isSaveDirty = true; // try again at the next flush
    return false;
}

void Flush() {
    bool save = s_isSaveDirty;
    // Cleared before saving, because SaveStore raises the flag again when the save fails.
    s_isSaveDirty = false;
    if (s_isKeysBackupDirty) {
        s_isKeysBackupDirty = false;
        // The text must be in the store before the save for both to reach the disk together. This
        // one save also serves a deferred one.
        Db().SetString(PlayerPrefsMgr::kCachedKeysKey, RegistryText(Keys()));
        SaveStore();
    } else if (save) {
        SaveStore();
    }
}

// A float written as the shortest decimal that reads back as the same float; a whole value keeps
// its ".0" when the document is written.
double FloatForJson(float value) {
    // Widening 0.1f directly would export 0.10000000149011612; going through the text "0.1" gives
    // the double 0.1 instead.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return value;
    double d = 0;
    std::from_chars(buffer, end, d);
    return d;
}

} // namespace

int PlayerPrefsMgr::GetInt(const std::string& key, int defaultValue) {
    return Db().GetInt(key, defaultValue);
}
float PlayerPrefsMgr::GetFloat(const std::string& key, float defaultValue) {
    return Db().GetFloat(key, defaultValue);
}
std::string PlayerPrefsMgr::GetString(const std::string& key, const std::string& defaultValue) {
    return Db().GetString(key, defaultValue);
}
bool PlayerPrefsMgr::HasKey(const std::string& key) {
    return Db().HasKey(key);
}

// Writing a value raises no save flag; only a new key or a changed kind does, through Register. A
// caller that wants a changed value on disk therefore calls Save. With backup off, an earlier
// registration of the key stays.
void PlayerPrefsMgr::SetInt(const std::string& key, int value, bool backup) {
    Db().SetInt(key, value);
    if (backup) Register(key, ValueType::Int);
}

void PlayerPrefsMgr::SetFloat(const std::string& key, float value, bool backup) {
    Db().SetFloat(key, value);
    if (backup) Register(key, ValueType::Float);
}

void PlayerPrefsMgr::SetString(const std::string& key, const std::string& value, bool backup) {
    Db().SetString(key, value);
    if (backup) Register(key, ValueType::String);
}

void PlayerPrefsMgr::DeleteKey(const std::string& key, bool backup) {
    Db().DeleteKey(key);
    // erase gives the number of entries removed, so deleting an unregistered key causes no
    // registry write.
    if (backup && Keys().erase(key) > 0) s_isKeysBackupDirty = true;
}

void PlayerPrefsMgr::Save(bool directly) {
    if (directly) {
        // Flush first moves a pending registry change into the store; the save after it runs even
        // when no flag was raised.
        Flush();
        SaveStore();
        return;
    }
    s_isSaveDirty = true;
    PlayerPrefsMgr::S(); // make sure somebody flushes it
}

void PlayerPrefsMgr::DeleteAllData() {
    Db().DeleteAll();
    // The next Keys() call starts again from the emptied store, so the erased keys do not come
    // back as registry text.
    s_backupKeyMap.reset();
    s_isKeysBackupDirty = false;
    s_isSaveDirty = true; // the erase reaches the disk at the next flush
}

std::string PlayerPrefsMgr::Backup() {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    // The map is sorted and ordered_json keeps insertion order, so the members come out in key
    // order. A registered key that the store lacks is exported as 0 or empty text.
    for (auto& [key, kind] : Keys()) {
        switch (kind) {
        case ValueType::Float:
            doc[key] = FloatForJson(Db().GetFloat(key, 0));
            break;
        case ValueType::Int:
            doc[key] = Db().GetInt(key, 0);
            break;
        case ValueType::String:
            doc[key] = Db().GetString(key, "");
            break;
        default:
            break; // a hand-edited kind number: left out
        }
    }
    std::string registry = Db().GetString(kCachedKeysKey);
    if (!registry.empty()) doc[kCachedKeysKey] = registry;
    if (auto id = Kestrel::FrameworkSources::DeviceId(); id && !id->empty()) doc[kDeviceIdKey] = *id;
    return engine::Json::Dump(doc);
}

namespace {

bool KeptOnDevice(const std::string& key, const std::vector<std::string>& keep) {
    if (key == "isSystemPushOpen") return true;
    for (const std::string& entry : keep) {
        // The entry "save*" keeps each key whose first four characters are "save"; a shorter key
        // such as "sav" does not match. A lone "*" compares zero characters and so keeps every
        // key.
        if (!entry.empty() && entry.back() == '*') {
            if (key.compare(0, entry.size() - 1, entry, 0, entry.size() - 1) == 0) return true;
        } else if (key == entry) {
            return true;
        }
    }
    return false;
}

bool FitsInt(const nlohmann::ordered_json& value) {
    if (!value.is_number_integer()) return false;
    // Large unsigned values are compared before any conversion to int64_t: 18446744073709551615
    // would turn into -1 there and pass the range test below.
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    int64_t v = value.get<int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

bool MatchesKind(const nlohmann::ordered_json& value, ValueType kind) {
    switch (kind) {
    case ValueType::Int:
        return FitsInt(value);
    case ValueType::Float:
        // is_number also covers integers, so a member 2 passes as a Float, while the text "2" does
        // not.
        return value.is_number() && std::isfinite(value.get<double>());
    case ValueType::String:
        return value.is_string();
    }
    return false;
}

// The snapshot's registry text, whole: every pair a key and a known kind; nothing when any pair is
// malformed.
std::optional<Registry> ParseSnapshotRegistry(const std::string& text) {
    Registry registry;
    // Empty text is a valid registry without keys, which differs from the nullopt of a malformed
    // one.
    if (text.empty()) return registry;
    std::vector<std::string> tokens = Utils::Split(text, ',');
    if (!tokens.empty() && tokens.back().empty()) tokens.pop_back(); // the trailing comma
    // "a,1," leaves two tokens and passes; "a,1,b," leaves three and is refused. The even count
    // also guarantees that tokens[i + 1] exists in the loop.
    if (tokens.size() % 2 != 0) return std::nullopt;
    for (size_t i = 0; i < tokens.size(); i += 2) {
        int kind = 0;
        if (tokens[i].empty() || !ParseDecimal(tokens[i + 1], kind) || kind < 0 || kind > 2)
            return std::nullopt;
        registry[tokens[i]] = static_cast<ValueType>(kind);
    }
    return registry;
}

} // namespace

bool PlayerPrefsMgr::CheckSnapshot(const nlohmann::ordered_json& data, std::string* why) {
    return CheckSnapshot(data, RestoreRules{}, why);
}

bool PlayerPrefsMgr::CheckSnapshot(const nlohmann::ordered_json& data, const RestoreRules& rules,
                                   std::string* why) {
    // why is optional and written on a refusal only; after a success it holds whatever it held
    // before.
    auto refuse = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (!data.is_object()) return refuse("is not a JSON object");
    auto registryMember = data.find(kCachedKeysKey);
    if (registryMember == data.end() || !registryMember->is_string()) return refuse("has no key registry");
    std::optional<Registry> registry = ParseSnapshotRegistry(registryMember->get<std::string>());
    if (!registry) return refuse("has a damaged key registry");
    for (auto& [key, kind] : *registry) {
        // A registered key may be absent from the document; Recover then writes nothing for it.
        // Only the required keys below must be present.
        auto member = data.find(key);
        if (member != data.end() && !MatchesKind(*member, kind))
            return refuse("holds \"" + key + "\" in another kind than its registry says");
    }
    // What the player was shown must be what comes back: a key shown but left out of the registry
    // would be deleted by the restore and never written again.
    for (auto& [key, kind] : rules.required) {
        auto registered = registry->find(key);
        if (registered == registry->end() || registered->second != kind)
            return refuse("does not register \"" + key + "\", which it shows");
        auto member = data.find(key);
        if (member == data.end() || !MatchesKind(*member, kind))
            return refuse("does not hold \"" + key + "\"");
    }
    return true;
}

bool PlayerPrefsMgr::Recover(const nlohmann::ordered_json& data,
                             const std::vector<std::string>& keepOnDevice) {
    RestoreRules rules;
    rules.keepOnDevice = keepOnDevice;
    return Recover(data, rules);
}

bool PlayerPrefsMgr::Recover(const nlohmann::ordered_json& data, const RestoreRules& rules) {
    // Validate before anything is touched: a bad snapshot leaves the store as it is.
    std::string why;
    if (!CheckSnapshot(data, rules, &why)) {
        engine::Log::Error("PlayerPrefsMgr", "backup snapshot " + why + "; nothing restored");
        return false;
    }
    // The dereference relies on CheckSnapshot having just parsed the same text successfully.
    const Registry registry = *ParseSnapshotRegistry(data.find(kCachedKeysKey)->get<std::string>());
    const std::vector<std::string>& keepOnDevice = rules.keepOnDevice;

    // Replace the backed-up keys; keys that live only on this device (the saved game, consent, the
    // deletion stamp...) stay, whatever the snapshot carries.
    for (auto& [key, kind] : Keys())
        if (!KeptOnDevice(key, keepOnDevice)) Db().DeleteKey(key);
    // The loop above has already loaded the registry into memory, so the later loop over Keys()
    // still sees this device's registrations although their stored text is deleted here.
    Db().DeleteKey(kCachedKeysKey);

    Registry restored;
    for (auto& [key, kind] : registry) {
        if (KeptOnDevice(key, keepOnDevice)) continue;
        auto member = data.find(key);
        if (member == data.end()) continue;
        restored[key] = kind;
        switch (kind) {
        case ValueType::Int: {
            // The check has established an integer within the range of int, so the cast loses
            // nothing. Without a boundInt function the value is restored unchanged.
            const int value = static_cast<int>(member->get<int64_t>());
            const int bounded = rules.boundInt ? rules.boundInt(key, value) : value;
            if (bounded != value)
                engine::Log::Warning("PlayerPrefsMgr",
                                     "backup snapshot holds \"" + key + "\" = " + std::to_string(value) +
                                         ", out of its range; " + std::to_string(bounded) + " is restored");
            Db().SetInt(key, bounded);
            break;
        }
        case ValueType::Float:
            Db().SetFloat(key, static_cast<float>(member->get<double>()));
            break;
        case ValueType::String:
            Db().SetString(key, member->get<std::string>());
            break;
        }
    }
    // Registered keys of this device that it keeps stay registered.
    for (auto& [key, kind] : Keys())
        if (KeptOnDevice(key, keepOnDevice)) restored[key] = kind;
    if (auto id = data.find(kDeviceIdKey); id != data.end() && id->is_string())
        Db().SetString(kDeviceIdKey, id->get<std::string>());
    // Built from the keys really restored or kept, not copied from the snapshot, whose registry
    // may name keys that were skipped.
    Db().SetString(kCachedKeysKey, RegistryText(restored));

    s_backupKeyMap.reset(); // reloaded from the restored registry text at the next use
    s_isKeysBackupDirty = false;
    // Cleared before SaveStore, which raises it again on failure. The result is true even then:
    // the values are in the store and the next flush repeats the save.
    s_isSaveDirty = false;
    SaveStore();
    return true;
}

// Pending registry changes and deferred saves are dropped, not flushed.
void PlayerPrefsMgr::ForgetLoadedRegistry() {
    s_backupKeyMap.reset();
    s_isKeysBackupDirty = false;
    s_isSaveDirty = false;
}

void PlayerPrefsMgr::OnUpdate() {
    // Real time: a deferred save reaches the disk within about a second even while the game
    // time stands still.
    timer += engine::Time::UnscaledDeltaTime();
    if (timer < 1.0) return;
    // Set to zero rather than reduced by one second, so a very long frame leads to one flush, not
    // several in a row.
    timer = 0;
    Flush();
}

void PlayerPrefsMgr::OnApplicationPause(bool paused) {
    // Pending changes are saved without waiting for the timer; the return from a pause needs no
    // work.
    if (paused) Flush();
}

void PlayerPrefsMgr::OnApplicationQuit() {
    Flush();
}

void PlayerPrefsMgr::OnDestroy() {
    Flush();
}
