/*
 * Keeps one settings store in use and swaps it between a plain in-memory one and one backed by an
 * SQLite file. Reads and writes work on a map in memory; a write also notes its key as changed,
 * and the SQLite store's Save puts those keys into the file in one transaction and forgets them
 * once it is committed. Opening checks the file before writing to it and sets a damaged or foreign
 * one aside. If the file cannot be opened, the store works from memory and each later Save tries
 * to attach again, merging what the file holds if it was not read before.
 */
#include "engine/SettingsStore.h"

#include "engine/Log.h"
#include "engine/SqliteSettingsStore.h"
#include "engine/Time.h"

#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kChannel = "settings";

// One key-value table. The value column has no declared type, so integers, reals and texts are kept
// exactly as bound.
constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

// Built on first use with a memory store, so Get has a store to return even before Open is called.
std::unique_ptr<SettingsStore>& Current() {
    static std::unique_ptr<SettingsStore> store = std::make_unique<MemorySettingsStore>();
    return store;
}

// Finalises a statement when it goes out of scope.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Finalising a null statement does nothing, so this also holds when the prepare call failed.
    ~Statement() { sqlite3_finalize(stmt); }
};

bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    // Kinds are compared first: int 1 and float 1 are different values, and the std::get<float>(b)
    // below relies on b holding a float whenever a does.
    if (a.index() != b.index()) return false;
    // Floats compare by their bits so that -0 and +0 differ and NaN equals itself.
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// Errors that mean the file itself is bad, as opposed to a passing condition such as a lock held by
// another process.
bool IsDamage(int rc) {
    // Extended result codes keep the primary code in their low byte. SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff gives 11, which is SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string Describe(sqlite3* db, int rc) {
    // The connection's message describes its latest failed call, so take it before using the
    // connection again.
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The store in use

SettingsStore& SettingsStore::Get() {
    return *Current();
}

bool SettingsStore::Open(const std::string& path) {
    // The old store is saved and its connection closed before the new one opens, which matters
    // when both use the same path.
    Close();
    auto store = std::make_unique<SqliteSettingsStore>(path);
    bool ok = store->IsOpen();
    // The new store is installed even when its file could not be opened; it then serves from
    // memory and retries on each Save.
    Current() = std::move(store);
    return ok;
}

std::function<void()>& ReloadListener() {
    // Kept apart from the stores, so a listener stays registered when Open or Close replaces the
    // store.
    static std::function<void()> listener;
    return listener;
}

void SettingsStore::SetReloadListener(std::function<void()> listener) {
    ReloadListener() = std::move(listener);
}

void SettingsStore::NotifyReloaded() {
    if (auto& listener = ReloadListener()) listener();
}

void SettingsStore::UseMemory() {
    Close();
}

void SettingsStore::Close() {
    auto& current = Current();
    // Save has to come first: the SQLite store's destructor only closes the database and writes
    // nothing. References taken from Get earlier end with the replacement below.
    if (current) current->Save();
    current = std::make_unique<MemorySettingsStore>();
}

// ---------------------------------------------------------------------------------------------
// In memory

bool MemorySettingsStore::HasKey(const std::string& key) const {
    return m_values.count(key) != 0;
}

std::optional<SettingsStore::Kind> MemorySettingsStore::KindOf(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    // The variant index doubles as the kind number, and WritePending stores that same index in the
    // kind column. Reordering the variant's types or the enum would change the meaning of existing
    // files.
    return static_cast<Kind>(it->second.index());
}

int MemorySettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    // No conversion between kinds: a key stored as a float yields the default here, even if its
    // value is a whole number.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float MemorySettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemorySettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void MemorySettingsStore::Put(const std::string& key, Value value) {
    // The new value will replace the stored row that could not be read. Such a key has no entry in
    // m_values, so it takes the emplace branch and is marked as changed.
    m_unreadable.erase(key);
    auto it = m_values.find(key);
    if (it != m_values.end()) {
        // Writing what is already there changes nothing on disk either.
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        m_values.emplace(key, std::move(value));
    }
    m_changed.insert(key);
}

void MemorySettingsStore::SetInt(const std::string& key, int value) {
    Put(key, value);
}
void MemorySettingsStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
void MemorySettingsStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

void MemorySettingsStore::DeleteKey(const std::string& key) {
    bool stored = m_values.erase(key) != 0;
    // A row that could not be read is invisible to the getters but still sits in the file, so
    // deleting its key must count as a change too. A changed key without a value is what tells
    // WritePending to delete the row.
    if (m_unreadable.erase(key) != 0) stored = true;
    if (stored) m_changed.insert(key);
}

void MemorySettingsStore::DeleteAll() {
    m_values.clear();
    // Earlier changes are moot once the whole table is emptied. Keys set after this call are noted
    // again and written after the clearing, so they survive it.
    m_changed.clear();
    m_unreadable.clear();
    m_clearPending = true;
}

bool MemorySettingsStore::Save() {
    ForgetPending();
    return true;
}

void MemorySettingsStore::ForgetPending() {
    m_changed.clear();
    m_clearPending = false;
}

std::vector<std::string> MemorySettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& entry : m_values)
        keys.push_back(entry.first);
    return keys;
}

size_t MemorySettingsStore::PendingChanges() const {
    // A pending clear counts as one change: DeleteAll followed by setting two keys gives 3.
    return m_changed.size() + (m_clearPending ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// SQLite

SqliteSettingsStore::SqliteSettingsStore(std::string path) : m_path(std::move(path)) {
    if (!Attach(LoadMode::Load)) {
        Log::Error(kChannel, "the settings database " + m_path +
                                 " cannot be used; settings are kept in memory until it can be written");
        m_saveFailing = true; // told once: the saves that retry it are quiet
    }
}

SqliteSettingsStore::~SqliteSettingsStore() {
    CloseDatabase();
}

void SqliteSettingsStore::CloseDatabase() {
    // Statements are finalised before their connection is closed. The pointers are nulled so that
    // a second call does nothing, and a null m_db is how EnsureAttached knows it must attach
    // again.
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    m_upsert = nullptr;
    m_delete = nullptr;
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool SqliteSettingsStore::Attach(LoadMode mode) {
    std::error_code ec;
    fs::path parent = fs::path(m_path).parent_path();
    // An error here is not checked because opening the file then fails and reports its own reason.
    if (!parent.empty()) fs::create_directories(parent, ec);

    // Two attempts at most: the first may find damage and move the file away, the second then
    // starts a new database at the free path. A second finding of damage is only reported, so one
    // call sets aside no more than one file.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string why;
        OpenResult result = TryOpen(mode, why);
        if (result == OpenResult::Ok) return true;
        // An integrity report can run long; the logged reason is held to 300 characters plus the
        // dots.
        if (why.size() > 300) why = why.substr(0, 300) + "...";
        if (result == OpenResult::Failed || attempt == 1) {
            CloseDatabase();
            // A retry of a store that keeps failing says nothing new.
            if (!m_saveFailing)
                Log::Error(kChannel, "cannot open the settings database " + m_path + ": " + why);
            return false;
        }
        Log::Error(kChannel, "the settings database " + m_path + " is damaged (" + why +
                                 "); it is set aside and the settings start from their defaults");
        // Renamed while still open: closing the connection would delete a log file it cannot use.
        bool moved = MoveAside();
        // TryOpen leaves the connection and any prepared statements behind when it fails. They
        // must be released here, since the next attempt overwrites the pointers.
        CloseDatabase();
        if (!moved) return false;
    }
    return false;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::TryOpen(LoadMode mode, std::string& why) {
    // Corrupt tells Attach to set the file aside, while Failed leaves it in place for a later
    // retry. Whatever the failure, why is filled in and closing the connection is left to Attach.
    std::error_code ec;
    if (fs::is_directory(m_path, ec)) {
        why = "the path is a folder";
        return OpenResult::Failed;
    }
    // SQLite takes an empty file as a new database without tables, so it passes the checks below
    // and is filled in place, not set aside. The warning is the only trace that something may have
    // been lost.
    if (mode == LoadMode::Load && fs::is_regular_file(m_path, ec) && fs::file_size(m_path, ec) == 0 && !ec)
        Log::Warning(kChannel, "the settings database " + m_path +
                                   " is an empty file (0 bytes); the settings start from their defaults");
    // SQLite usually hands back a connection even when opening fails. Describe reads the message
    // from it, and CloseDatabase must still release it.
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = Describe(m_db, rc);
        // A file that exists but that we may not read or write is as good as damaged; anything else
        // (no descriptors left, say) may pass and must not cost the player the file.
        if ((rc & 0xff) == SQLITE_CANTOPEN && fs::is_regular_file(m_path, ec)) {
            // SQLITE_CANTOPEN does not tell the cause, so the file is opened directly to get
            // errno. If that succeeds, or fails for a reason other than permissions, the result
            // stays Failed.
            int fd = ::open(m_path.c_str(), O_RDWR | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
            } else if (errno == EACCES || errno == EPERM) {
                return OpenResult::Corrupt;
            }
        }
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Waits up to 100 ms for another connection's lock. If the lock outlasts that, SQLITE_BUSY is
    // reported as Failed, so a busy file is not mistaken for a damaged one.
    sqlite3_busy_timeout(m_db, 100);

    auto fail = [&](int code) {
        why = Describe(m_db, code);
        return IsDamage(code) ? OpenResult::Corrupt : OpenResult::Failed;
    };

    // Nothing is written before the file is known to be ours: a foreign or damaged file is set aside
    // exactly as it was found.
    {
        Statement check;
        // Opening does not read the file's content yet, so a file that is no database shows itself
        // here. The check gives a single row "ok" or rows of problems, of which the first is
        // enough.
        rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check.stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(check.stmt);
        if (rc != SQLITE_ROW) return fail(rc);
        const unsigned char* text = sqlite3_column_text(check.stmt, 0);
        std::string verdict = text ? reinterpret_cast<const char*>(text) : "";
        if (verdict != "ok") {
            why = "integrity check: " + verdict;
            return OpenResult::Corrupt;
        }
    }

    bool empty = false;
    OpenResult schema = CheckSchema(empty, why);
    if (schema != OpenResult::Ok) return schema;

    // WAL with synchronous=FULL: every commit is synced to the log before Save returns, so a save that
    // reported success survives a killed process and a power cut alike.
    {
        Statement pragma;
        // Switching the mode can write to the file, so it has to follow the schema check. SQLite
        // answers with the mode now in force and may keep the old one without an error, hence the
        // comparison below.
        rc = sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &pragma.stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(pragma.stmt);
        if (rc != SQLITE_ROW) return fail(rc);
        const unsigned char* text = sqlite3_column_text(pragma.stmt, 0);
        std::string journal = text ? reinterpret_cast<const char*>(text) : "";
        if (journal != "wal")
            Log::Warning(kChannel, "the settings database " + m_path + " runs in journal mode " + journal);
    }
    // This setting belongs to the connection and is not stored in the file, so it is applied at
    // every opening.
    rc = sqlite3_exec(m_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    if (empty) {
        rc = sqlite3_exec(m_db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }

    // Prepared once for all saves, and only after the table exists, since preparing against a
    // missing table fails. The conflict clause turns a second write of a key into an update of its
    // row.
    rc = sqlite3_prepare_v3(m_db,
                            "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO "
                            "UPDATE SET kind = excluded.kind, value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &m_upsert, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_prepare_v3(m_db, "DELETE FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                            &m_delete, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    // Skip is used when memory already holds the settings; reading the rows again would overwrite
    // changes not saved yet.
    if (mode != LoadMode::Skip) {
        OpenResult loaded = LoadRows(mode, why);
        if (loaded != OpenResult::Ok) return loaded;
    }

    struct stat info {};
    if (::stat(m_path.c_str(), &info) != 0) {
        why = std::string("the file vanished while opening: ") + std::strerror(errno);
        return OpenResult::Failed;
    }
    // Device and inode identify the file itself, whatever its path; StillOurFile compares them
    // before each save.
    m_device = static_cast<uint64_t>(info.st_dev);
    m_inode = static_cast<uint64_t>(info.st_ino);
    return OpenResult::Ok;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::CheckSchema(bool& empty, std::string& why) {
    auto fail = [&](int code) {
        why = Describe(m_db, code);
        return IsDamage(code) ? OpenResult::Corrupt : OpenResult::Failed;
    };
    int objects = 0;
    {
        Statement count;
        int rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &count.stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_step(count.stmt);
        if (rc != SQLITE_ROW) return fail(rc);
        objects = sqlite3_column_int(count.stmt, 0);
    }
    // No objects at all means a new database, which TryOpen then fills. Anything else has to match
    // the store's own schema exactly.
    if (objects == 0) {
        empty = true;
        return OpenResult::Ok;
    }

    // The table must be exactly ours: key (the primary key), kind, value.
    Statement columns;
    // In this listing pk is the column's place within the primary key, counted from 1, and 0 for
    // columns outside it. So key must have 1, kind and value 0.
    int rc = sqlite3_prepare_v2(m_db, "SELECT name, pk FROM pragma_table_info('settings') ORDER BY cid", -1,
                                &columns.stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    static const char* const kExpected[] = {"key", "kind", "value"};
    int index = 0;
    bool matches = true;
    while ((rc = sqlite3_step(columns.stmt)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(columns.stmt, 0);
        int pk = sqlite3_column_int(columns.stmt, 1);
        // The index test stands first so that a fourth column does not read past the end of
        // kExpected.
        if (index >= 3 || !name || std::string(reinterpret_cast<const char*>(name)) != kExpected[index] ||
            pk != (index == 0 ? 1 : 0))
            matches = false;
        ++index;
    }
    if (rc != SQLITE_DONE) return fail(rc);
    // A missing table gives no rows instead of an error. As the database does hold other objects,
    // it belongs to something else.
    if (index == 0) {
        why = "it holds no settings table";
        return OpenResult::Corrupt;
    }
    if (!matches || index != 3) {
        why = "its settings table has other columns";
        return OpenResult::Corrupt;
    }

    // Nothing but the table and the index of its key: a trigger, a view, another table or index
    // would run or be kept beside the store's own rows (a trigger can rewrite every save).
    Statement schemaRows;
    rc = sqlite3_prepare_v2(m_db, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1, &schemaRows.stmt,
                            nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(schemaRows.stmt)) == SQLITE_ROW) {
        auto column = [&](int i) {
            const unsigned char* v = sqlite3_column_text(schemaRows.stmt, i);
            return v ? std::string(reinterpret_cast<const char*>(v)) : std::string();
        };
        const std::string type = column(0), name = column(1), table = column(2), sql = column(3);
        // column() turns NULL into an empty text, so NULL is tested separately: SQLite keeps no
        // SQL for the index it makes for the primary key.
        const bool nullSql = sqlite3_column_type(schemaRows.stmt, 3) == SQLITE_NULL;
        // SQLite keeps the text of the CREATE statement, and it is compared here word for word.
        // Any edit to kCreateTable, even of its spacing, makes existing databases count as foreign
        // and get set aside.
        const bool ours =
            (type == "table" && name == "settings" && sql == kCreateTable) ||
            (type == "index" && name == "sqlite_autoindex_settings_1" && table == "settings" && nullSql);
        if (!ours) {
            why = type == "table" && name == "settings"
                      ? std::string("its settings table is defined otherwise")
                      : "it holds a " + type + " \"" + name + "\" that is not the store's own";
            return OpenResult::Corrupt;
        }
    }
    if (rc != SQLITE_DONE) return fail(rc);
    return OpenResult::Ok;
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::LoadRows(LoadMode mode, std::string& why) {
    Statement rows;
    int rc = sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM settings", -1, &rows.stmt, nullptr);
    if (rc == SQLITE_OK) {
        // Rows are gathered here first and applied only after the last one was read, so an error
        // halfway leaves the values in memory untouched.
        std::map<std::string, Value> found;
        std::set<std::string> unreadable;
        while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
            sqlite3_stmt* s = rows.stmt;
            if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
                Log::Warning(kChannel, "skipped a settings row whose key is not a text");
                continue;
            }
            const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            // The byte count is passed along so that a key with a zero byte inside is not cut
            // short.
            std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
            int valueType = sqlite3_column_type(s, 2);
            sqlite3_int64 kind =
                sqlite3_column_type(s, 1) == SQLITE_INTEGER ? sqlite3_column_int64(s, 1) : -1;
            std::optional<Value> value;
            if (kind == static_cast<int>(Kind::Int)) {
                sqlite3_int64 v = sqlite3_column_int64(s, 2);
                // A number outside the int range is left unreadable, not wrapped: 3000000000
                // exceeds INT_MAX, 2147483647, so the setting is skipped.
                if (valueType == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX) value = static_cast<int>(v);
            } else if (kind == static_cast<int>(Kind::Float)) {
                // SQLite keeps a NaN as NULL.
                if (valueType == SQLITE_NULL) {
                    value = std::numeric_limits<float>::quiet_NaN();
                } else if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
                    double v = sqlite3_column_double(s, 2);
                    // Infinities pass, but a finite number too large for a float does not, as
                    // converting it would be undefined: 1e39 is above FLT_MAX, about 3.4e38, and
                    // is skipped.
                    if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) value = static_cast<float>(v);
                }
            } else if (kind == static_cast<int>(Kind::String)) {
                if (valueType == SQLITE_TEXT) {
                    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                    value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
                }
            } else {
                Log::Warning(kChannel,
                             "skipped the setting \"" + key + "\": unknown kind " + std::to_string(kind));
                // The key is remembered so that the row stays in the file until the key is set or
                // deleted, or everything is cleared.
                unreadable.insert(key);
                continue;
            }
            if (!value) {
                Log::Warning(kChannel,
                             "skipped the setting \"" + key + "\": its value does not match its kind");
                unreadable.insert(key);
                continue;
            }
            found.emplace(std::move(key), std::move(*value));
        }
        if (rc == SQLITE_DONE) {
            // While merging, the file wins: this session could not read it, so none of its changes
            // may replace or delete a stored row. What the session set that the file does not hold
            // overwrites nothing and is kept.
            const bool replaced = mode == LoadMode::Merge && (!found.empty() || !unreadable.empty());
            // A DeleteAll made while the file was out of reach must not wipe the rows just found
            // in it.
            if (replaced) m_clearPending = false;
            // Suppose the session set a=1 and c=3 and the file holds a=5 and b=2. Memory ends with
            // a=5, b=2 and c=3, and only c is still to be written.
            for (auto& [key, value] : found) {
                m_changed.erase(key);
                m_values.insert_or_assign(key, std::move(value));
            }
            for (const auto& key : unreadable) {
                m_changed.erase(key);
                m_values.erase(key);
                m_unreadable.insert(key);
            }
            // From now on Attach is called with Skip, since memory is complete; until a load
            // succeeds it is called with Merge.
            m_loaded = true;
            if (replaced) {
                Log::Error(kChannel, "the settings database " + m_path +
                                         " could be read at last; its values replace the ones set while "
                                         "it was unavailable");
                // Only noted here: the listener is told at the end of Save, when the store is
                // attached and its pending changes are written.
                m_reloaded = true;
            }
            return OpenResult::Ok;
        }
    }
    why = Describe(m_db, rc);
    return IsDamage(rc) ? OpenResult::Corrupt : OpenResult::Failed;
}

bool SqliteSettingsStore::MoveAside() {
    long long stamp = static_cast<long long>(std::floor(Time::UnixNow()));
    std::string base = m_path + ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    // The name must also be free of a leftover log, or SQLite would pair that log with the file
    // renamed here. If the name ending in the time stamp is taken, "-1" is added, then "-2".
    for (int n = 1; fs::exists(base, ec) || fs::exists(base + "-wal", ec); ++n)
        base = m_path + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);

    std::error_code renameEc;
    fs::rename(m_path, base, renameEc);
    // A rename that fails because no file is left at the path is no obstacle, as the path is free
    // for a new database.
    if (renameEc && fs::exists(m_path, ec)) {
        Log::Error(kChannel,
                   "cannot set the damaged settings database " + m_path + " aside: " + renameEc.message());
        return false;
    }
    // The log and index files belong with it; SQLite finds them next to the new name.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code sideEc;
        if (fs::exists(m_path + suffix, sideEc)) fs::rename(m_path + suffix, base + suffix, sideEc);
        if (sideEc) {
            // A log that cannot be moved is removed, so that the new database at this path does
            // not meet the log of the old one.
            fs::remove(m_path + suffix, sideEc);
        }
    }
    Log::Error(kChannel, "the damaged settings database was kept as " + base);
    return true;
}

bool SqliteSettingsStore::StillOurFile() const {
    struct stat info {};
    // The path is looked up afresh: an open connection keeps using its old file even after that
    // was deleted or another took its name.
    if (::stat(m_path.c_str(), &info) != 0) return false;
    return static_cast<uint64_t>(info.st_dev) == m_device && static_cast<uint64_t>(info.st_ino) == m_inode;
}

bool SqliteSettingsStore::EnsureAttached() {
    if (m_db) {
        if (StillOurFile()) return true;
        // Writing on would go to a file nobody will read again. Memory holds everything, so a new
        // database gets all of it.
        Log::Error(kChannel, "the settings database " + m_path +
                                 " was removed or replaced while open; all settings are written again");
        CloseDatabase();
        // Should another file have taken the path, its rows are cleared before all values are
        // written. The unreadable keys are dropped because their rows were in the file that is
        // gone.
        m_clearPending = true;
        m_unreadable.clear();
        for (const auto& entry : m_values)
            m_changed.insert(entry.first);
    }
    return Attach(m_loaded ? LoadMode::Skip : LoadMode::Merge);
}

bool SqliteSettingsStore::WritePending(std::string& why) {
    auto failed = [&](int rc) {
        why = Describe(m_db, rc);
        return false;
    };
    // IMMEDIATE takes the write lock at once, so a lock held elsewhere shows up before any row is
    // touched. One transaction for all changes means that either all of them reach the file or
    // none do.
    int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    // The clearing precedes the single keys, otherwise it would delete the rows written for them.
    if (m_clearPending) {
        rc = sqlite3_exec(m_db, "DELETE FROM settings", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    }
    for (const auto& key : m_changed) {
        auto it = m_values.find(key);
        // A changed key that is no longer in the map was deleted, so its row goes too. If it was
        // set and deleted between two saves, the statement finds no row and still succeeds.
        sqlite3_stmt* stmt = it != m_values.end() ? m_upsert : m_delete;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // SQLITE_STATIC makes no copy: the key in m_changed and the text in m_values must stay
        // unchanged until the step below is done.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != m_values.end()) {
            const Value& value = it->second;
            sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
            if (const int* i = std::get_if<int>(&value)) {
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                // A double holds every float value exactly, so the cast back in LoadRows restores
                // it. A NaN is stored as NULL and comes back as a quiet NaN.
                sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            } else {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_text64(stmt, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) return failed(rc);
    }
    rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    return true;
}

bool SqliteSettingsStore::Save() {
    // Saves are retried about once a second while the disk is full or read-only: the first failure
    // and the recovery are logged, not every retry.
    auto failed = [&](const std::string& what) {
        if (!m_saveFailing)
            Log::Error(kChannel, what + "; " + std::to_string(PendingChanges()) +
                                     " changes stay pending (retried quietly until a save succeeds)");
        m_saveFailing = true;
        return false;
    };
    // Done even with nothing pending, so that a removed or replaced file is noticed and written
    // again in full.
    if (!EnsureAttached()) return failed("saving the settings failed: " + m_path + " cannot be opened");
    if (PendingChanges() > 0) {
        std::string why;
        if (!WritePending(why)) {
            // There may be no transaction to undo: BEGIN itself can fail, and SQLite rolls back on
            // its own after some errors. The reason was copied into why beforehand, since another
            // call changes the connection's message.
            if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failed("saving the settings to " + m_path + " failed: " + why);
        }
        // Reached only after the commit, so a failed save keeps its changes for the next try.
        ForgetPending();
    }
    if (m_saveFailing) {
        m_saveFailing = false;
        Log::Info(kChannel, "the settings are saved to " + m_path + " again");
    }
    if (m_reloaded) {
        // Cleared before the call, so a listener that saves settings itself does not trigger a
        // second notice.
        m_reloaded = false;
        NotifyReloaded();
    }
    return true;
}

} // namespace engine
