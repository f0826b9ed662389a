#pragma once
// The settings store: typed int, float and string values by key. In memory it is the truth; Save
// writes the changed keys to an SQLite database (WAL) in one transaction. Reading a key with
// another kind than it was written gives the default. A corrupt or unreadable database is moved
// aside (kept for inspection), logged, and the store starts empty; it never crashes the game.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SettingsStore {
public:
    enum class Kind { Int = 0, Float = 1, String = 2 };

    // The store in use (an in-memory one until Open is called).
    static SettingsStore& Get();
    // Opens (or creates) the database at path and makes it the store in use.
    static bool Open(const std::string& path);
    // A fresh in-memory store without a file (tests).
    static void UseMemory();
    // Closes the store in use, saving first.
    static void Close();
    // Called once, on the thread that saves, when a store whose file could not be read at open has
    // read it later: the file's values replaced the ones this session had set, and the game's own
    // copies of them are stale (null: nobody is told).
    static void SetReloadListener(std::function<void()> listener);

    virtual ~SettingsStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::optional<Kind> KindOf(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Writes what changed since the last save; false when the disk write failed (the changes stay
    // pending and are tried again by the next save).
    virtual bool Save() = 0;
    virtual std::vector<std::string> Keys() const = 0;
    virtual size_t PendingChanges() const = 0;
    // The database file, empty for an in-memory store.
    virtual std::string Path() const = 0;

protected:
    static void NotifyReloaded();
};

} // namespace engine
