/*
 * Checks how a resource text file is read and split into entries, and what comes back when there
 * is none. Each test points the engine's resource directory at a temporary folder of its own,
 * writes its input there and reads it through FileMgr. The former directory is put back
 * afterwards, since that setting is shared by the whole process.
 */
#include "framework/FileMgr.h"

#include "engine/Files.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

class FileMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = engine::Files::ResourcesDir();
        // Process id and test name together keep runs that happen at the same time out of each
        // other's folders.
        m_dir = fs::temp_directory_path() / ("filemgr-test-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        engine::Files::SetResourcesDir(m_dir.string());
    }
    void TearDown() override {
        engine::Files::SetResourcesDir(m_previous);
        fs::remove_all(m_dir);
    }
    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps line ends as given, which the \r\n case relies on. Callers of the
        // reader leave out the .txt added here.
        std::ofstream(m_dir / (name + ".txt"), std::ios::binary) << text;
    }

    fs::path m_dir;
    std::string m_previous;
};

TEST_F(FileMgrTest, SplitsAndDropsOnlyTheFirstEmptyEntry) {
    struct Case {
        std::string text;
        char separator;
        std::vector<std::string> lines;
    };
    // In the second case the split gives a, empty, b, empty. Only the first empty entry is
    // dropped, so the one after the final newline stays.
    const Case cases[] = {
        {"a\nb\n", '\n', {"a", "b"}},
        {"a\n\nb\n", '\n', {"a", "b", ""}}, // only the first empty entry goes
        {"\na\n", '\n', {"a", ""}},
        {"a", '\n', {"a"}},
        {"", '\n', {}},
        {"1,2,,3,", ',', {"1", "2", "3", ""}},
        {"a\r\nb", '\n', {"a\r", "b"}},
    };
    for (const Case& c : cases) {
        Write("deals", c.text);
        EXPECT_EQ(FileMgr::ReadResourcesFile("deals", c.separator), c.lines) << c.text;
    }
}

TEST_F(FileMgrTest, MissingResourceGivesAnEmptyListAndAnError) {
    testsupport::LogCapture log;
    EXPECT_TRUE(FileMgr::ReadResourcesFile("win").empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "win"));
    // A name that climbs out of the resource folder gives an empty list too.
    EXPECT_TRUE(FileMgr::ReadResourcesFile("../etc/passwd").empty());
}
