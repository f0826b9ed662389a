/*
 * Checks the settings store from the plain typed API down to the bytes on disk. One test runs on
 * the memory store; the others get a private folder from the fixture and use a SQLite file in it.
 * The usual pattern is to change values, save, drop the store and open a new one on the same path,
 * so that what is read back came from the file. A second SQLite connection plants foreign or
 * broken content and reads what was really committed. Log capture and a manual wall clock make the
 * reported errors and the names of files set aside checkable.
 */
#include "engine/SettingsStore.h"

#include "engine/SqliteSettingsStore.h"
#include "engine/Time.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::SettingsStore;
using engine::SqliteSettingsStore;
using Kind = engine::SettingsStore::Kind;

namespace {

// A private folder per test, removed afterwards.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and the real folder
        // name is in the pattern only after the call.
        std::string pattern = (fs::path(::testing::TempDir()) / "settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_path = (fs::path(m_dir) / "settings.db").string();
    }
    void TearDown() override {
        // The store in use and the wall clock are shared by the whole process and would leak into
        // the next test. The store is switched first, so that one opened on a file here is no
        // longer in use when its folder goes.
        SettingsStore::UseMemory();
        engine::Time::SetWallClock(nullptr);
        // With an error code remove_all reports a failure instead of throwing, so a failed cleanup
        // does not fail the test.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    // Each call makes a separate store on the same path. Tests end the earlier store's scope or
    // reset it before opening the next when they want to see only what reached the disk.
    std::unique_ptr<SqliteSettingsStore> OpenStore() { return std::make_unique<SqliteSettingsStore>(m_path); }

    std::string m_dir;
    std::string m_path;
};

// Gives an empty string when the file cannot be opened, so a missing copy compares unequal to any
// file that had content.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before a
// store opens it.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A second connection, the way a person inspecting the file would see it.
class Peer {
public:
    // sqlite3_open creates a missing database, which is how the damaged-file cases build theirs
    // from nothing.
    explicit Peer(const std::string& path) { sqlite3_open(path.c_str(), &m_db); }
    ~Peer() { sqlite3_close(m_db); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Runs several statements separated by semicolons and stops at the first that fails; true
    // means that all of them succeeded.
    bool Exec(const std::string& sql) {
        return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    long long Count(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        long long n = -1;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            n = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return n;
    }
    sqlite3* Db() { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// Floats that tend to lose bits on the way through text or double.
const float kFloats[] = {0.1f,
                         -0.0f,
                         1.0f / 3.0f,
                         FLT_MIN,
                         std::numeric_limits<float>::denorm_min(),
                         FLT_MAX,
                         -FLT_MAX,
                         16777217.0f,
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};

// Comparing bits tells -0.0f from 0.0f, which the == operator calls equal.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

} // namespace

TEST(SettingsStoreMemory, TypedValuesAndKindMismatchGiveTheDefault) {
    // The exact key list expected further down relies on starting from an empty store.
    SettingsStore::UseMemory();
    SettingsStore& s = SettingsStore::Get();
    EXPECT_TRUE(s.Path().empty());
    s.SetInt("i", 42);
    s.SetFloat("f", 2.5f);
    s.SetString("s", "text");

    struct Case {
        const char* key;
        Kind kind;
    };
    // Each key is read through all three getters and only the one of its own kind may return the
    // stored value: "i" gives 42 as an int, but -7.5 as a float and "dflt" as a string. The
    // defaults differ from the stored values, so a fallback cannot pass for a hit.
    for (const Case& c : {Case{"i", Kind::Int}, Case{"f", Kind::Float}, Case{"s", Kind::String}}) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(s.HasKey(c.key));
        EXPECT_EQ(s.KindOf(c.key), c.kind);
        EXPECT_EQ(s.GetInt(c.key, -7), c.kind == Kind::Int ? 42 : -7);
        EXPECT_EQ(s.GetFloat(c.key, -7.5f), c.kind == Kind::Float ? 2.5f : -7.5f);
        EXPECT_EQ(s.GetString(c.key, "dflt"), c.kind == Kind::String ? "text" : "dflt");
    }
    EXPECT_FALSE(s.HasKey("missing"));
    EXPECT_EQ(s.KindOf("missing"), std::nullopt);
    EXPECT_EQ(s.GetInt("missing", 9), 9);

    // A write of another kind replaces the value and its kind.
    s.SetString("i", "now text");
    EXPECT_EQ(s.KindOf("i"), Kind::String);
    EXPECT_EQ(s.GetInt("i", 1), 1);

    // Keys are expected in sorted order, not in the order i, f, s in which they were set.
    EXPECT_EQ(s.Keys(), (std::vector<std::string>{"f", "i", "s"}));
    s.DeleteKey("f");
    EXPECT_FALSE(s.HasKey("f"));
    s.DeleteAll();
    EXPECT_TRUE(s.Keys().empty());
    // A memory store has no file to write, yet its save must succeed and leave nothing pending.
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(s.PendingChanges(), 0u);
}

TEST_F(SettingsFileTest, RoundTripThroughTheFile) {
    const std::string big(200000, 'x');
    // The explicit length keeps the bytes after the embedded zero; built from the bare literal the
    // string would end after "a". The last two bytes are not valid UTF-8 either.
    const std::string binary("a\0b\xff\xfe", 5);
    // The quote would end a string literal if the key were pasted into SQL text, so this key
    // survives only when it is bound or escaped.
    const std::string hostileKey = "k'); DROP TABLE settings; --";
    {
        auto s = OpenStore();
        ASSERT_TRUE(s->IsOpen());
        s->SetInt("int.max", INT32_MAX);
        s->SetInt("int.min", INT32_MIN);
        for (size_t i = 0; i < std::size(kFloats); ++i)
            s->SetFloat("float." + std::to_string(i), kFloats[i]);
        // NaN stays out of the table because it is checked only for being NaN, not for its exact
        // bits.
        s->SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
        s->SetString("str.empty", "");
        s->SetString("str.big", big);
        s->SetString("str.binary", binary);
        s->SetString("str.utf8", "Grüße, 日本");
        s->SetString(hostileKey, "v");
        s->SetString(binary, "binary key");
        s->SetInt("gone", 1);
        ASSERT_TRUE(s->Save());
        // The key is saved before it is deleted, so the second save has to remove a row from the
        // file and not just cancel a pending write.
        s->DeleteKey("gone");
        ASSERT_TRUE(s->Save());
    }
    {
        auto s = OpenStore();
        EXPECT_EQ(s->GetInt("int.max"), INT32_MAX);
        EXPECT_EQ(s->GetInt("int.min"), INT32_MIN);
        for (size_t i = 0; i < std::size(kFloats); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(s->KindOf("float." + std::to_string(i)), Kind::Float);
            // The default 123 is not among the test values, so a key that was lost or read with
            // the wrong kind shows up as a mismatch.
            EXPECT_EQ(Bits(s->GetFloat("float." + std::to_string(i), 123.f)), Bits(kFloats[i]));
        }
        EXPECT_EQ(s->KindOf("float.nan"), Kind::Float);
        EXPECT_TRUE(std::isnan(s->GetFloat("float.nan")));
        EXPECT_EQ(s->KindOf("str.empty"), Kind::String);
        EXPECT_EQ(s->GetString("str.big"), big);
        EXPECT_EQ(s->GetString("str.binary"), binary);
        EXPECT_EQ(s->GetString("str.utf8"), "Grüße, 日本");
        EXPECT_EQ(s->GetString(hostileKey), "v");
        EXPECT_EQ(s->GetString(binary), "binary key");
        EXPECT_FALSE(s->HasKey("gone"));
        // Kinds survive the file: an int read as a float is still the default.
        EXPECT_EQ(s->GetFloat("int.max", -1.f), -1.f);
        EXPECT_EQ(s->GetString("float.0", "d"), "d");

        // Clearing and setting go into one save: the old rows must leave the file while the key
        // set afterwards stays.
        s->DeleteAll();
        s->SetInt("after", 7);
        ASSERT_TRUE(s->Save());
    }
    auto s = OpenStore();
    EXPECT_EQ(s->Keys(), std::vector<std::string>{"after"});
    EXPECT_EQ(s->GetInt("after"), 7);
}

TEST_F(SettingsFileTest, SaveWritesOnlyTheChangedKeys) {
    auto s = OpenStore();
    for (int i = 0; i < 100; ++i)
        s->SetInt("k" + std::to_string(i), i);
    ASSERT_TRUE(s->Save());
    sqlite3* db = s->Database();

    // Measures a save by SQLite's running total of rows inserted, updated or deleted on the
    // store's own connection. The difference around the save is the number of rows it touched.
    auto rowsWrittenBy = [&](auto&& change) {
        sqlite3_int64 before = sqlite3_total_changes64(db);
        change();
        EXPECT_TRUE(s->Save());
        return sqlite3_total_changes64(db) - before;
    };
    EXPECT_EQ(rowsWrittenBy([&] { s->SetInt("k5", 500); }), 1);
    EXPECT_EQ(rowsWrittenBy([&] { s->DeleteKey("k6"); }), 1);
    // Writing what is stored already, or deleting what is not there, is no change.
    EXPECT_EQ(rowsWrittenBy([&] {
                  // k7 already holds 7 from the loop above.
                  s->SetInt("k7", 7);
                  s->DeleteKey("nothing");
              }),
              0);
    EXPECT_EQ(s->PendingChanges(), 0u);
    // Many writes to one key between saves cost one row.
    EXPECT_EQ(rowsWrittenBy([&] {
                  // The values pass through the stored 8 and end at 49, so the key still differs
                  // from the file at the save and costs one row.
                  for (int v = 0; v < 50; ++v)
                      s->SetInt("k8", v);
              }),
              1);
    // +0 and -0 are different floats.
    s->SetFloat("z", 0.0f);
    ASSERT_TRUE(s->Save());
    EXPECT_EQ(rowsWrittenBy([&] { s->SetFloat("z", -0.0f); }), 1);

    // A second connection sees exactly the store's contents.
    Peer peer(m_path);
    // The 100 keys of the loop, less the deleted k6, plus z, make 100 again.
    EXPECT_EQ(peer.Count("SELECT count(*) FROM settings"), 100);
    EXPECT_EQ(peer.Count("SELECT value FROM settings WHERE key = 'k5'"), 500);
    EXPECT_EQ(peer.Count("SELECT count(*) FROM settings WHERE key = 'k6'"), 0);
}

// Each case puts a file the store must refuse at its path. Opening has to move it aside byte for
// byte, log an error naming the copy, and carry on with an empty database that works and can be
// opened again.
TEST_F(SettingsFileTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        // Builds the file at the path.
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string& path) {
             std::string junk;
             // The formula gives the same bytes on every run. The first is 0, while a SQLite file
             // begins with the letter S, so the header is already wrong.
             for (int i = 0; i < 5000; ++i)
                 junk.push_back(static_cast<char>((i * 7919) % 251));
             WriteBytes(path, junk);
             // A log beside the database must be moved along with it; this case makes the check on
             // the "-wal" copy run.
             WriteBytes(path + "-wal", "not a log either");
         }},
        {"another program's database",
         [](const std::string& path) {
             Peer p(path);
             p.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
         }},
        {"settings table with other columns",
         [](const std::string& path) {
             Peer p(path);
             p.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, data BLOB)");
         }},
        {"settings table without its primary key",
         [](const std::string& path) {
             Peer p(path);
             p.Exec("CREATE TABLE settings(key TEXT, kind INTEGER, value)");
         }},
        {"a foreign trigger that deletes the coins at every save",
         [](const std::string& path) {
             Peer p(path);
             // This table definition also appears in the cases below, where an added view, table,
             // index or constraint is the reason for refusal. Here it is the trigger.
             p.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
             p.Exec("INSERT INTO settings VALUES('COIN', 0, 500)");
             p.Exec("CREATE TRIGGER wipe AFTER UPDATE ON settings BEGIN DELETE FROM settings WHERE key = "
                    "'COIN'; END");
         }},
        {"a view beside the settings",
         [](const std::string& path) {
             Peer p(path);
             p.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
             p.Exec("CREATE VIEW coins AS SELECT value FROM settings WHERE key = 'COIN'");
         }},
        {"another table beside the settings",
         [](const std::string& path) {
             Peer p(path);
             p.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
             p.Exec("CREATE TABLE extra(x)");
         }},
        {"an index of its own on the settings",
         [](const std::string& path) {
             Peer p(path);
             p.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
             p.Exec("CREATE INDEX by_value ON settings(value)");
         }},
        {"a settings table with a constraint of its own",
         [](const std::string& path) {
             Peer p(path);
             p.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value CHECK "
                    "(key <> 'COIN'))");
         }},
        {"damaged pages",
         [](const std::string& path) {
             {
                 // The inner scope closes the connection before the raw bytes are read, so the
                 // file is complete and no longer in use when it is altered.
                 Peer p(path);
                 p.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
                 p.Exec("BEGIN");
                 for (int i = 0; i < 400; ++i)
                     p.Exec("INSERT INTO settings VALUES('key" + std::to_string(i) + "', 2, '" +
                            std::string(100, 'v') + "')");
                 p.Exec("COMMIT");
             }
             std::string bytes = ReadBytes(path);
             // Guards the indexing below. Inside this lambda a failed ASSERT leaves only the
             // lambda, not the test.
             ASSERT_GT(bytes.size(), 8192u);
             // Overwrites offsets 4104 to 4695. With pages of 4096 bytes that lies in the second
             // page, so the header and schema in the first stay readable and the damage is in the
             // content behind them.
             for (size_t i = 4096 + 8; i < 4096 + 600; ++i)
                 bytes[i] = static_cast<char>(0xA5);
             WriteBytes(path, bytes);
         }},
    };
    // A clock that moves only by hand makes the suffix of the copy predictable: the first case
    // expects ".corrupt-1700000000".
    auto clock = std::make_shared<engine::ManualWallClock>(1700000000.0);
    engine::Time::SetWallClock(clock);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(m_path);
        // Taken before the store opens, because afterwards a fresh database stands at this path.
        const std::string original = ReadBytes(m_path);
        const bool hadLog = fs::exists(m_path + "-wal");
        const std::string aside =
            m_path + ".corrupt-" + std::to_string(static_cast<long long>(clock->UnixNow()));

        testsupport::LogCapture log;
        {
            auto s = OpenStore();
            EXPECT_TRUE(s->IsOpen());
            EXPECT_TRUE(s->Keys().empty());
            EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
            EXPECT_TRUE(log.Contains(LogLevel::Error, aside));
            // The fresh database works.
            s->SetInt("fresh", 1);
            EXPECT_TRUE(s->Save());
        }
        // Compared inside EXPECT_TRUE so that a failure prints the message and not thousands of
        // raw bytes.
        EXPECT_TRUE(ReadBytes(aside) == original) << "the copy set aside differs from the file found";
        if (hadLog) {
            EXPECT_TRUE(fs::exists(aside + "-wal"));
        }
        // Reopening shows that the replacement is itself accepted and not set aside in turn.
        EXPECT_EQ(OpenStore()->GetInt("fresh"), 1);

        // Start the next case from nothing.
        for (const auto& entry : fs::directory_iterator(m_dir))
            fs::remove(entry.path());
        // Moves the suffix on by one, so each case looks for a copy under a name of its own.
        clock->Advance(1);
    }
}

TEST_F(SettingsFileTest, TwoDamagedFilesInOneSecondKeepSeparateCopies) {
    engine::Time::SetWallClock(std::make_shared<engine::ManualWallClock>(1700000000.0));
    WriteBytes(m_path, std::string(3000, 'A'));
    // The returned store is a temporary that is destroyed at the end of the statement, so the file
    // is closed before the next damaged content is written. The clock stands still, so the second
    // copy needs the extra "-1" to spare the first.
    OpenStore();
    WriteBytes(m_path, std::string(3000, 'B'));
    OpenStore();
    EXPECT_TRUE(ReadBytes(m_path + ".corrupt-1700000000") == std::string(3000, 'A'));
    EXPECT_TRUE(ReadBytes(m_path + ".corrupt-1700000000-1") == std::string(3000, 'B'));
}

TEST_F(SettingsFileTest, UnreadableRowsAreSkippedAndLogged) {
    {
        auto s = OpenStore();
        s->SetInt("good.int", 3);
        s->SetString("good.str", "ok");
        ASSERT_TRUE(s->Save());
    }
    {
        Peer p(m_path);
        // Kinds are stored as 0 for int, 1 for float and 2 for string. Seven of these rows break a
        // rule: an unknown or textual kind, a value of the wrong type, 5000000000 beyond the
        // 32-bit range, or 1e300 beyond the float range. The last row is valid, since an integer
        // can be read as the float 4.0.
        ASSERT_TRUE(p.Exec("INSERT INTO settings VALUES('unknown.kind', 7, 1),"
                           "('int.as.text', 0, 'five'), ('int.too.big', 0, 5000000000),"
                           "('float.as.text', 1, 'x'), ('float.too.big', 1, 1e300),"
                           "('string.as.int', 2, 12), ('kind.as.text', 'two', 'x'),"
                           "('float.as.int', 1, 4)"));
    }
    testsupport::LogCapture log;
    auto s = OpenStore();
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"float.as.int", "good.int", "good.str"}));
    EXPECT_EQ(s->GetFloat("float.as.int"), 4.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 7u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown.kind"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // The skipped rows stay on disk until the game deletes or overwrites them.
    s->DeleteKey("unknown.kind");
    // The skipped row already occupies this key in the file, so the save has to replace it and not
    // fail on the primary key.
    s->SetInt("int.as.text", 5);
    ASSERT_TRUE(s->Save());
    Peer p(m_path);
    EXPECT_EQ(p.Count("SELECT count(*) FROM settings WHERE key = 'unknown.kind'"), 0);
    EXPECT_EQ(p.Count("SELECT value FROM settings WHERE key = 'int.as.text'"), 5);
    // A skipped row that nobody touched survives the save.
    EXPECT_EQ(p.Count("SELECT count(*) FROM settings WHERE key = 'string.as.int'"), 1);
}

TEST_F(SettingsFileTest, FileReplacedByAFolderFailsTheSaveAndKeepsTheChanges) {
    auto s = OpenStore();
    s->SetInt("before", 1);
    ASSERT_TRUE(s->Save());

    // The empty suffix stands for the database itself. The store still holds its open handle, so
    // it can notice the change only by looking at the path again.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(m_path + suffix);
    fs::create_directory(m_path);
    s->SetInt("during", 2);
    s->DeleteKey("before");
    s->SetString("kept", "k");
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(s->Save());
        // The second attempt must fail too: the first may not have dropped the changes and then
        // found nothing left to save.
        EXPECT_FALSE(s->Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "saving the settings failed"));
    }
    EXPECT_GT(s->PendingChanges(), 0u);
    EXPECT_EQ(s->GetInt("during"), 2);
    EXPECT_FALSE(s->HasKey("before"));

    // Once the path is usable again everything in memory reaches the new file.
    fs::remove(m_path);
    EXPECT_TRUE(s->Save());
    EXPECT_EQ(s->PendingChanges(), 0u);
    s.reset();
    auto again = OpenStore();
    // "before" was deleted while saving was impossible, so it must not reappear in the new file.
    EXPECT_EQ(again->Keys(), (std::vector<std::string>{"during", "kept"}));
}

TEST_F(SettingsFileTest, RemovedFileIsWrittenAgainInFull) {
    // Writing on through the open handle would put the data in a file nobody can open again.
    auto s = OpenStore();
    s->SetInt("a", 1);
    s->SetString("b", "two");
    ASSERT_TRUE(s->Save());
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(m_path + suffix);
    s->SetInt("c", 3);
    testsupport::LogCapture log;
    // Only c has changed since the last save, but the new file has to receive a and b as well, so
    // writing just the pending keys would not be enough.
    EXPECT_TRUE(s->Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "removed or replaced"));
    s.reset();
    EXPECT_EQ(OpenStore()->Keys(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SettingsFileTest, FullDiskFailsTheSaveWithoutAHalfWrittenTransaction) {
    auto s = OpenStore();
    s->SetInt("small", 1);
    ASSERT_TRUE(s->Save());
    Peer peer(m_path);
    long long pages = peer.Count("PRAGMA page_count");
    ASSERT_GT(pages, 0);
    // The limit belongs to the store's own connection. Set to the current page count, it makes any
    // growth of the file fail the way a full disk does.
    sqlite3_exec(s->Database(), ("PRAGMA max_page_count = " + std::to_string(pages)).c_str(), nullptr,
                 nullptr, nullptr);

    // The new number would fit into the existing pages, while the 100000-byte string cannot. Both
    // go into one save, so the small change must be undone along with the large one.
    s->SetInt("small", 2);
    s->SetString("huge", std::string(100000, 'h'));
    testsupport::LogCapture log;
    EXPECT_FALSE(s->Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "full"));
    // Both keys stay pending, so the later save can write them without being told again.
    EXPECT_EQ(s->PendingChanges(), 2u);
    EXPECT_EQ(s->GetString("huge").size(), 100000u);
    // Neither change reached the file.
    EXPECT_EQ(peer.Count("SELECT value FROM settings WHERE key = 'small'"), 1);
    EXPECT_EQ(peer.Count("SELECT count(*) FROM settings WHERE key = 'huge'"), 0);

    // Lifting the limit on the same connection shows that the failed save left the store usable.
    sqlite3_exec(s->Database(), "PRAGMA max_page_count = 1000000", nullptr, nullptr, nullptr);
    EXPECT_TRUE(s->Save());
    EXPECT_EQ(peer.Count("SELECT value FROM settings WHERE key = 'small'"), 2);
    EXPECT_EQ(peer.Count("SELECT length(value) FROM settings WHERE key = 'huge'"), 100000);
}

TEST_F(SettingsFileTest, DatabaseLockedAtOpenIsReadLaterAndItsValuesWin) {
    {
        auto s = OpenStore();
        s->SetInt("theirs", 1);
        s->SetInt("shared", 1);
        ASSERT_TRUE(s->Save());
    }
    auto holder = std::make_unique<Peer>(m_path);
    // In exclusive locking mode the connection keeps its lock after the COMMIT, until it is
    // closed. That is why resetting the holder below is what frees the database.
    ASSERT_TRUE(holder->Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT"));

    auto s = OpenStore();
    EXPECT_FALSE(s->IsOpen());
    EXPECT_TRUE(s->Keys().empty());
    s->SetInt("shared", 2);
    s->SetInt("mine", 3);
    // The lock is still held, so the save fails, but the values set in this session stay readable.
    EXPECT_FALSE(s->Save());
    EXPECT_EQ(s->GetInt("mine"), 3);

    holder.reset();
    // This save first has to open and read the file it missed earlier, then merge. "shared" goes
    // from the session's 2 back to the file's 1, and "mine" is added.
    EXPECT_TRUE(s->Save());
    EXPECT_TRUE(s->IsOpen());
    // The session could not read the file, so it writes over none of it: the file's values win, and
    // only what the file does not hold is added.
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"mine", "shared", "theirs"}));
    EXPECT_EQ(s->GetInt("shared"), 1);
    s.reset();
    auto again = OpenStore();
    EXPECT_EQ(again->GetInt("theirs"), 1);
    EXPECT_EQ(again->GetInt("shared"), 1);
    EXPECT_EQ(again->GetInt("mine"), 3);
}

TEST_F(SettingsFileTest, TheStoreInUseFollowsOpenAndClose) {
    SettingsStore::Get().SetInt("memory only", 1);
    ASSERT_TRUE(SettingsStore::Open(m_path));
    EXPECT_EQ(SettingsStore::Get().Path(), m_path);
    // Opening a file switches to a different store; values from the memory store are not carried
    // over.
    EXPECT_FALSE(SettingsStore::Get().HasKey("memory only"));
    SettingsStore::Get().SetInt("kept", 5);
    SettingsStore::Close(); // saves
    // After closing, Get still returns a usable store, now an empty one in memory, which its empty
    // path shows.
    EXPECT_TRUE(SettingsStore::Get().Path().empty());
    EXPECT_FALSE(SettingsStore::Get().HasKey("kept"));

    ASSERT_TRUE(SettingsStore::Open(m_path));
    EXPECT_EQ(SettingsStore::Get().GetInt("kept"), 5);
    // Missing folders on the way are created.
    ASSERT_TRUE(SettingsStore::Open(m_dir + "/a/b/settings.db"));
    EXPECT_TRUE(SettingsStore::Get().Keys().empty());
    SettingsStore::UseMemory();
    EXPECT_TRUE(SettingsStore::Get().Keys().empty());

    // A path that cannot hold a database: the store still works, in memory.
    fs::create_directory(m_dir + "/folder.db");
    testsupport::LogCapture log;
    // Open reports the failure, but Get must still give a store that holds values. Only its Save
    // returns false, unlike that of a plain memory store.
    EXPECT_FALSE(SettingsStore::Open(m_dir + "/folder.db"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "folder.db"));
    SettingsStore::Get().SetInt("x", 1);
    EXPECT_EQ(SettingsStore::Get().GetInt("x"), 1);
    EXPECT_FALSE(SettingsStore::Get().Save());
}
