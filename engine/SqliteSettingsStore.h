#pragma once
// The two settings stores behind engine::SettingsStore: the in-memory one (values plus the record of
// what changed since the last save) and the SQLite one built on it, which loads the database once at
// open and writes only the changed keys at each save.
#include "engine/SettingsStore.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class MemorySettingsStore : public SettingsStore {
public:
    bool HasKey(const std::string& key) const override;
    std::optional<Kind> KindOf(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Nothing to write: the pending changes are simply forgotten.
    bool Save() override;
    std::vector<std::string> Keys() const override;
    // Changed keys since the last save, plus one for a pending delete-all.
    size_t PendingChanges() const override;
    std::string Path() const override { return {}; }

protected:
    // The alternative's index is the Kind's number.
    using Value = std::variant<int, float, std::string>;

    void Put(const std::string& key, Value value);
    void ForgetPending();

    std::map<std::string, Value> m_values;
    // Keys set or deleted since the last save.
    std::set<std::string> m_changed;
    // Every stored row goes before the changed keys are written.
    bool m_clearPending = false;
    // Keys whose stored rows could not be read; they are not in m_values but a delete must still
    // reach the disk.
    std::set<std::string> m_unreadable;
};

class SqliteSettingsStore final : public MemorySettingsStore {
public:
    // Opens or creates the database at path and loads every row. A corrupt or unreadable file, or
    // one that holds anything but the store's own table and its key index (a trigger, a view,
    // another table or index), is moved aside and a fresh database created. When no database can be used at
    // all the store still works in memory (IsOpen() is false) and every save tries to open it again.
    explicit SqliteSettingsStore(std::string path);
    // Closes the database without saving (Close and Open of SettingsStore save first).
    ~SqliteSettingsStore() override;

    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    bool Save() override;
    std::string Path() const override { return m_path; }

    bool IsOpen() const { return m_db != nullptr; }
    // The open connection (tests use it to provoke write failures); null when not open.
    sqlite3* Database() const { return m_db; }

private:
    enum class OpenResult { Ok, Corrupt, Failed };
    // What to do with the rows found when the database is opened.
    enum class LoadMode {
        Load,  // at open: the rows are the store's contents
        Merge, // the first open failed: the rows replace the session's values of their keys
        Skip,  // the file was lost after loading: memory is complete and rewrites it
    };

    bool Attach(LoadMode mode);
    OpenResult TryOpen(LoadMode mode, std::string& why);
    // empty: the file holds no tables yet (a new database).
    OpenResult CheckSchema(bool& empty, std::string& why);
    OpenResult LoadRows(LoadMode mode, std::string& why);
    bool MoveAside();
    void CloseDatabase();
    bool StillOurFile() const;
    bool EnsureAttached();
    bool WritePending(std::string& why);

    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    // The rows have been read once; until then memory holds only this session's changes.
    bool m_loaded = false;
    // The rows read late replaced this session's values; the listener is told after the save.
    bool m_reloaded = false;
    // Saves fail (logged once); the next success is logged as the recovery.
    bool m_saveFailing = false;
    // Identity of the file that was opened, to notice it being removed or replaced under us.
    uint64_t m_device = 0;
    uint64_t m_inode = 0;
};

} // namespace engine
