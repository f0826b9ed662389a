// The data folder's files: a whole-file read takes only a regular file within its limit (a FIFO,
// a device, a folder or a huge file is refused before a byte is read), and an atomic write uses
// a temporary name of its own, so writers of one target in several processes never collide.
#include "TestSupport.h"

#include "engine/Files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::Files;
using engine::LogLevel;

namespace {

// Runs Files against a real folder, made anew for each test and deleted with its contents
// afterwards. Path turns a short name into a path inside that folder, so the tests can plant
// FIFOs, sparse files and stale temporaries without touching anything else. Reads are checked by
// result and by log line, and atomic writes by what is left in the folder once the writers are
// done.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "files-XXXXXX").string();
        // mkdtemp writes the name it chose over the X characters, so it needs the string's own
        // buffer, and dir is taken from pattern afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Path(const std::string& name) const { return (fs::path(dir) / name).string(); }

    std::string dir;
};

} // namespace

TEST_F(FilesTest, OnlyRegularFilesWithinTheLimitAreRead) {
    ASSERT_TRUE(Files::WriteFileAtomic(Path("small.json"), "{\"a\":1}"));
    EXPECT_EQ(Files::ReadFile(Path("small.json")).value_or(""), "{\"a\":1}");
    // The content is 7 bytes long and the limit is inclusive: 7 reads it, while 6 in the table
    // below refuses it.
    EXPECT_EQ(Files::ReadFile(Path("small.json"), 7).value_or(""), "{\"a\":1}") << "exactly at the limit";

    // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(Path("fifo.json").c_str(), 0600), 0);
    ASSERT_TRUE(Files::WriteFileAtomic(Path("sparse.json"), ""));
    // truncate needs an existing file, hence the empty write before. The case holds as long as
    // kMaxReadBytes is below 600 << 20 = 629,145,600 bytes.
    ASSERT_EQ(::truncate(Path("sparse.json").c_str(), off_t(600) << 20), 0); // 600 MB, none on disk
    fs::create_directories(Path("folder.json"));

    struct Case {
        std::string path;
        size_t limit;
        const char* why; // in the log line; null: nothing is logged
    } cases[] = {
        {Path("fifo.json"), Files::kMaxReadBytes, "not a regular file"},
        {"/dev/zero", Files::kMaxReadBytes, "not a regular file"},
        {Path("folder.json"), Files::kMaxReadBytes, "not a regular file"},
        {Path("sparse.json"), Files::kMaxReadBytes, "over the limit"},
        {Path("small.json"), 6, "over the limit"},
        {Path("missing.json"), Files::kMaxReadBytes, nullptr},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the errors of earlier cases out of the count for the
        // missing file.
        testsupport::LogCapture log;
        EXPECT_FALSE(Files::ReadFile(c.path, c.limit).has_value()) << c.path;
        EXPECT_FALSE(Files::IsReadableFile(c.path, c.limit)) << c.path;
        if (c.why) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.why)) << c.path;
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "a missing file is no error: " << c.path;
        }
    }
    EXPECT_TRUE(Files::IsReadableFile(Path("small.json")));
}

TEST_F(FilesTest, WritersOfOneTargetInTwoProcessesNeverCollide) {
    const std::string target = Path("record.json");
    constexpr int kWrites = 300;
    // Both contents have the same length but no letter in common, so a mixture of two writes
    // equals neither.
    const std::string mine(4000, 'a'), theirs(4000, 'b');
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit status, since its counter is a copy the parent can't see.
    // It leaves by _exit so that it does not return into the test framework and run TearDown,
    // which would delete the folder under the parent.
    if (child == 0) {
        int failures = 0;
        for (int i = 0; i < kWrites; ++i)
            failures += Files::WriteFileAtomic(target, theirs) ? 0 : 1;
        ::_exit(failures == 0 ? 0 : 1);
    }
    int failures = 0;
    for (int i = 0; i < kWrites; ++i)
        failures += Files::WriteFileAtomic(target, mine) ? 0 : 1;
    // Both writers must have ended before the target and the folder are looked at; a temporary of
    // a running write would be legitimate.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(failures, 0) << "no write of this process failed";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no write of the other process failed";
    const std::string last = Files::ReadFile(target).value_or("");
    EXPECT_TRUE(last == mine || last == theirs) << "the target holds one whole write";
    for (auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "no temporary file is left: " << entry.path();
}

TEST_F(FilesTest, TemporariesOfWritesThatNeverEndedAreRemovedOnceOld) {
    const std::string target = Path("state.json");
    const std::string old = Files::TemporaryPrefix(target) + "123-1-1";
    const std::string young = Files::TemporaryPrefix(target) + "456-1-1";
    ASSERT_TRUE(Files::WriteFileAtomic(old, "cut off"));
    ASSERT_TRUE(Files::WriteFileAtomic(young, "being written"));
    // Only the age tells the two leftovers apart: one is set back two hours, the other has just
    // been written. The write to the target that follows does the clearing.
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(2));
    ASSERT_TRUE(Files::WriteFileAtomic(target, "{}"));
    EXPECT_FALSE(Files::Exists(old)) << "a killed write's leftover goes";
    EXPECT_TRUE(Files::Exists(young)) << "a write that may still be running stays";
}
