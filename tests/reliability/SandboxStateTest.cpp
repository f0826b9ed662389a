// The desktop stand-in's state file and the data folder it lives in, as a careless machine leaves
// them: folder names that are not UTF-8, a state file with a bad byte or cut off in the middle,
// files that are FIFOs or hundreds of megabytes; and the program's JSON writes, none of which may
// throw on text from outside.
#include "engine/Files.h"
#include "engine/Json.h"
#include "native/DesktopSdk.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using desktop::DesktopSdk;
using engine::LogLevel;

namespace {

// Owns one temporary directory for the length of a test. mkdtemp overwrites the six X's in place,
// so the pattern is a writable std::string, and two tests running at once get different folders.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::path(::testing::TempDir()) / "sandbox-state-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_dir = pattern;
    }
    ~Folder() {
        // With an error_code, remove_all reports a failed removal instead of throwing, since an
        // exception leaving a destructor would end the test program. FIFOs are unlinked without
        // being opened, so they cannot block here.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    std::string File(const std::string& name) const { return m_dir + "/" + name; }
    const std::string& Path() const { return m_dir; }

private:
    std::string m_dir;
};

// Replaces the whole file with exactly these bytes. Binary mode and the string's own length keep
// invalid UTF-8 as given, which the damaged-file tests depend on.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A missing, empty or unparsable state file comes back as a null value, not an error. Tests
// therefore check is_object() first, or call value(), which throws on a null and so fails the
// test.
nlohmann::json State(const std::string& dataDir) {
    return engine::Json::Parse(Read(dataDir + "/" + DesktopSdk::kStateFile)).value_or(nlohmann::json());
}

// Runs the program headless with the environment given before it; its exit status (124: it did
// not end within the time).
int RunProgram(const std::string& environment, const std::string& arguments, const std::string& log,
               int frames = 240) {
    // The single quotes let the shell hand over odd bytes in a path unchanged, so no path may hold
    // a single quote itself. The caller's variables must come before "timeout" to count as
    // assignments, and timeout passes them on to the program.
    const std::string command = "SDL_AUDIODRIVER=dummy " + environment + " timeout 120 '" +
                                std::string(SOLITAIRE_BINARY_DIR_PATH) + "/solitaire' --headless --frames " +
                                std::to_string(frames) + " " + arguments + " >'" + log + "' 2>&1";
    // This is the raw wait status from system(), not the exit code: on Linux an exit code of 124
    // arrives as 124 * 256 = 31744. Exited() below decodes it.
    return std::system(command.c_str());
}

// True only for a normal end with code 0. A death by signal fails WIFEXITED, and a timeout fails
// the comparison with 0.
bool Exited(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Two whole orders with different tokens, so a test can tell which of them survived and in what
// order.
const std::string kOrder1 = R"({"orderId":"DESKTOP.1","productId":"palisade.coins.1200","quantity":1,)"
                            R"("purchaseToken":"aaaa1111"})";
const std::string kOrder2 = R"({"orderId":"DESKTOP.2","productId":"palisade.noads","quantity":1,)"
                            R"("purchaseToken":"bbbb2222"})";

} // namespace

// ---------------------------------------------------------------- text that is not UTF-8

TEST(SandboxState, ADataFolderWhoseNameIsNotUtf8KeepsItsCloudFolderAsBytes) {
    Folder root;
    // 0xf6 can never occur in UTF-8. The escape stops at "r" because that is no hex digit; a
    // letter from a to f there would be swallowed into it.
    const std::string data = root.File("d\xf6rte");
    std::string device;
    {
        // The inner scope destroys this instance before the file is read, so the device id
        // compared at the end can only have come from the disk.
        DesktopSdk sdk(data);
        EXPECT_EQ(sdk.CloudDir(), data + "-cloud");
        device = sdk.DeviceId();
    }
    const nlohmann::json state = State(data);
    ASSERT_TRUE(state.is_object()) << "the state file was written and reads";
    // A JSON string has to be UTF-8, so this path may not appear under the ordinary key and must
    // be held under the bytes key instead.
    EXPECT_FALSE(state.contains("cloud_dir"));
    ASSERT_TRUE(state.contains("cloud_dir_bytes"));
    DesktopSdk again(data);
    EXPECT_EQ(again.CloudDir(), data + "-cloud") << "the folder comes back byte for byte";
    EXPECT_EQ(again.DeviceId(), device);
}

TEST(SandboxState, TheProgramStartsOnAFolderAndAHomeThatAreNotUtf8) {
    Folder root;
    const std::string data = root.File("data\xf6");
    int status = RunProgram("", "--data-dir '" + data + "'", root.File("run1.log"));
    EXPECT_TRUE(Exited(status)) << "status " << status << "\n" << Read(root.File("run1.log")).substr(0, 3000);
    const std::string device = State(data).value("device_id", "");
    EXPECT_EQ(device.size(), 32u);
    status = RunProgram("", "--data-dir '" + data + "'", root.File("run2.log"));
    EXPECT_TRUE(Exited(status)) << "status " << status;
    EXPECT_EQ(State(data).value("device_id", ""), device) << "the same device at the next start";

    // No --data-dir this time: the program has to work out its folder from HOME. XDG_DATA_HOME is
    // set empty so that a value from the tester's own session cannot lead it elsewhere. Only the
    // home folder is made here; the folders below it are left to the program.
    const std::string home = root.File("h\xf6me");
    fs::create_directories(home);
    status = RunProgram("HOME='" + home + "' XDG_DATA_HOME=", "", root.File("run3.log"));
    EXPECT_TRUE(Exited(status)) << "status " << status << "\n" << Read(root.File("run3.log")).substr(0, 3000);
    EXPECT_TRUE(State(home + "/.local/share/solitaire").is_object());
}

TEST(SandboxState, ABadByteInTheDeviceIdLosesNoOwnedProductNorPaidOrder) {
    Folder dir;
    const std::string path = dir.File(DesktopSdk::kStateFile);
    // The damaged id is 31 hex digits plus the byte 0xff, 32 bytes in all. A length check alone
    // would accept it, which is why the test also asks for valid UTF-8.
    Write(path, "{\"device_id\": \"0123456789abcdef0123456789abcde\xff\", \"adid\": \"ad\", "
                "\"owned\": [\"palisade.noads\"], \"unconsumed\": [" +
                    kOrder1 + "], \"cloud_user\": \"u1\", \"social_login\": true, \"open_days\": []}");
    std::string device;
    {
        // The capture has to exist before the DesktopSdk, because the damage is reported while the
        // object is being constructed.
        testsupport::LogCapture log;
        DesktopSdk sdk(dir.Path());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
        device = sdk.DeviceId();
        EXPECT_EQ(device.size(), 32u);
        EXPECT_TRUE(engine::Json::IsValidUtf8(device)) << "only valid text is salvaged";
        EXPECT_EQ(sdk.OwnedProducts(), std::set<std::string>{"palisade.noads"});
        // An ASSERT, as the next line indexes element 0 and must not run on an empty list.
        ASSERT_EQ(sdk.UnconsumedPurchases().size(), 1u);
        EXPECT_EQ(sdk.UnconsumedPurchases()[0]["purchaseToken"], "aaaa1111");
        EXPECT_TRUE(
            sdk.CallStatic(DesktopSdk::kNimboIap, "isIAPNoAD", {}, engine::JavaType::Boolean).AsBool());
    }
    // A second instance on the same folder shows that the repaired state was written back: an id
    // made up afresh at each start would differ here.
    DesktopSdk again(dir.Path());
    EXPECT_EQ(again.DeviceId(), device) << "the next start is the same device";
    EXPECT_EQ(again.OwnedProducts().size(), 1u);
    EXPECT_EQ(again.UnconsumedPurchases().size(), 1u);
}

// ---------------------------------------------------------------- salvage

TEST(SandboxState, ASalvageKeepsEveryMemberThatStillReads) {
    Folder dir;
    const std::string path = dir.File(DesktopSdk::kStateFile);
    const std::string cloud = dir.File("shared-cloud");
    // Both cases expect two orders. In the first, the text ends inside a third. In the second, a
    // bad order stands between two good ones, a comma is missing in "owned" and the closing brace
    // is gone, so a salvage must carry on past damage and not stop at it.
    struct Case {
        const char* what;
        std::string text;
        size_t orders;
    } cases[] = {
        {"cut off in the third order",
         "{\n  \"adid\": \"ad\",\n  \"cloud_dir\": \"" + cloud +
             "\",\n  \"cloud_user\": \"c0ffee\",\n  \"device_id\": \"0123456789abcdef0123456789abcdef\",\n"
             "  \"owned\": [\"palisade.noads\"],\n  \"social_login\": true,\n  \"unconsumed\": [" +
             kOrder1 + ", " + kOrder2 + ", {\"orderId\":\"DESKTOP.3\",\"produ",
         2},
        {"one order damaged in the middle",
         "{\"unconsumed\": [" + kOrder1 + ", {\"orderId\":\"X\xfe\",\"productId\":\"p\"}, " + kOrder2 +
             "], \"cloud_dir\": \"" + cloud +
             "\", \"cloud_user\": \"c0ffee\", \"social_login\": true, \"owned\": [\"palisade.noads\" "
             "\"palisade.coins\"], \"device_id\": \"0123456789abcdef0123456789abcdef\"",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, or the copy set aside by the first would be counted again in the
        // second, giving 2 where 1 is expected.
        for (auto& entry : fs::directory_iterator(dir.Path()))
            fs::remove_all(entry.path());
        Write(path, c.text);
        {
            DesktopSdk sdk(dir.Path());
            EXPECT_EQ(sdk.DeviceId(), "0123456789abcdef0123456789abcdef");
            EXPECT_EQ(sdk.CloudDir(), cloud) << "the cloud folder";
            EXPECT_TRUE(
                sdk.CallStatic(DesktopSdk::kMorvelCloud, "isAuthorized", {}, engine::JavaType::Boolean)
                    .AsBool())
                << "the cloud user";
            // Only the first product is required; what becomes of the one after the missing comma
            // is left open.
            EXPECT_TRUE(sdk.OwnedProducts().count("palisade.noads"));
            ASSERT_EQ(sdk.UnconsumedPurchases().size(), c.orders) << "the paid orders";
            EXPECT_EQ(sdk.UnconsumedPurchases()[0]["purchaseToken"], "aaaa1111");
            EXPECT_EQ(sdk.UnconsumedPurchases()[1]["purchaseToken"], "bbbb2222");
        }
        const nlohmann::json state = State(dir.Path());
        ASSERT_TRUE(state.is_object());
        EXPECT_EQ(state["social_login"], true) << "the social login";
        EXPECT_EQ(state["cloud_user"], "c0ffee");
        // Exactly one copy of the damaged file must be kept, with its bytes unchanged.
        // rfind(prefix, 0) == 0 is a "starts with" test.
        int copies = 0;
        for (auto& entry : fs::directory_iterator(dir.Path()))
            if (entry.path().filename().string().rfind(std::string(DesktopSdk::kStateFile) + ".corrupt-",
                                                       0) == 0) {
                ++copies;
                EXPECT_EQ(Read(entry.path().string()), c.text) << "a copy as it was found";
            }
        EXPECT_EQ(copies, 1);
    }
}

TEST(SandboxState, AnOrderWithoutAUsableTokenIsGivenOneOnce) {
    Folder dir;
    // Four orders have a product but no usable token: a number, an empty string, an object and
    // none at all. The fifth has a token but no product and is dropped, so 5 - 1 = 4 remain.
    Write(dir.File(DesktopSdk::kStateFile),
          R"({"device_id":"0123456789abcdef0123456789abcdef","unconsumed":[)"
          R"({"productId":"palisade.coins.1200","purchaseToken":12345},)"
          R"({"productId":"palisade.coins.1200","purchaseToken":""},)"
          R"({"productId":"palisade.coins.1200","purchaseToken":{"a":1}},)"
          R"({"productId":"palisade.coins.1200"},)"
          R"({"purchaseToken":"no-product"}]})");
    std::vector<std::string> tokens;
    {
        DesktopSdk sdk(dir.Path());
        ASSERT_EQ(sdk.UnconsumedPurchases().size(), 4u) << "an order without a product is no order";
        for (auto& order : sdk.UnconsumedPurchases()) {
            ASSERT_TRUE(order["purchaseToken"].is_string());
            tokens.push_back(order["purchaseToken"]);
            EXPECT_FALSE(tokens.back().empty());
        }
    }
    // Tokens are compared by position, so the reload must keep the order of the list as well as
    // the values.
    DesktopSdk again(dir.Path());
    ASSERT_EQ(again.UnconsumedPurchases().size(), 4u);
    for (size_t i = 0; i < tokens.size(); ++i)
        EXPECT_EQ(again.UnconsumedPurchases()[i]["purchaseToken"], tokens[i]) << "given once, then kept";
}

// ---------------------------------------------------------------- files that are no plain files

TEST(SandboxState, AFifoOrAHugeFileInTheDataFolderNeitherBlocksNorFillsMemory) {
    Folder dir;
    // Opening a FIFO for reading normally waits until someone opens it for writing, and nobody
    // does here. A plain open of either file would hang.
    ASSERT_EQ(::mkfifo(dir.File(DesktopSdk::kDeveloperFile).c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(dir.File(DesktopSdk::kStateFile).c_str(), 0600), 0);
    Write(dir.File(DesktopSdk::kRemoteConfigFile), "{}");
    // Grows the file to 600 * 2^20 = 629145600 bytes. The added part reads as zeros and takes up
    // hardly any disk space where sparse files are supported.
    ASSERT_EQ(::truncate(dir.File(DesktopSdk::kRemoteConfigFile).c_str(), off_t(600) << 20), 0);
    // In a child of its own, so that a read that blocks fails the test instead of hanging it.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code alone, since a gtest failure recorded in it would
    // not reach the parent. It leaves by _exit, so the Folder destructor does not delete the
    // directory while the parent still uses it.
    if (child == 0) {
        DesktopSdk sdk(dir.Path());
        auto v = sdk.CallStatic(DesktopSdk::kAppConfig, "getGameFunctionSettingString",
                                {engine::JavaValue::String("wrate"), engine::JavaValue::String("default")},
                                engine::JavaType::String);
        ::_exit(v.AsString().value_or("") == "default" && sdk.DeviceId().size() == 32 ? 0 : 1);
    }
    int status = 0;
    pid_t done = 0;
    // 600 polls of 100 ms make about a minute. With WNOHANG, waitpid returns 0 while the child is
    // still running.
    for (int i = 0; i < 600 && done == 0; ++i) {
        done = ::waitpid(child, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // SIGKILL also ends a child stuck in a blocking open, and the second waitpid reaps it.
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the stand-in did not start within a minute";
    }
    EXPECT_TRUE(Exited(status)) << "status " << status;
}

TEST(SandboxState, TheProgramStartsWithAFifoNamedDeveloperJson) {
    Folder dir;
    ASSERT_EQ(::mkfifo(dir.File(DesktopSdk::kDeveloperFile).c_str(), 0600), 0);
    const int status = RunProgram("", "--data-dir '" + dir.Path() + "'", dir.File("run.log"), 120);
    EXPECT_TRUE(Exited(status)) << "status " << status << " (124: it never got past the start)";
    // Skipping the file silently is not enough: the log has to say why it was not read.
    EXPECT_NE(Read(dir.File("run.log")).find("not a regular file"), std::string::npos);
}

// ---------------------------------------------------------------- JSON writes

// The JSON library throws on a string that is not UTF-8; every write of the program goes through
// engine::Json::Dump, which does not.
TEST(JsonWrites, NoDumpOfTheProgramThrowsOnTextFromOutside) {
    const nlohmann::json bad = {{"path", std::string("/home/d\xf6rte")}, {"id", std::string("ab\xff")}};
    std::string text;
    EXPECT_NO_THROW(text = engine::Json::Dump(bad));
    EXPECT_TRUE(engine::Json::Parse(text).has_value());
    // 0xc3 opens a two-byte sequence whose second byte is missing. This call also covers the
    // ordered type and indented output.
    EXPECT_NO_THROW(engine::Json::Dump(nlohmann::ordered_json{{"x", std::string("\xc3")}}, 2));

    const fs::path source = SOLITAIRE_SOURCE_DIR_PATH;
    // Matches a lower-case member call on a single line, even inside a comment; engine::Json::Dump
    // has a capital and does not match.
    const std::regex dump(R"(\.dump\s*\()");
    std::vector<std::string> found;
    // The folders are listed by hand: a new source folder is searched only once it is added here,
    // and a name that no longer exists makes the iterator throw.
    for (const char* folder : {"engine", "klondike", "framework", "native", "app", "table", "shop", "screens",
                               "meta", "ads", "online", "main"})
        for (auto& entry : fs::recursive_directory_iterator(source / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            // The one file allowed to call the library's dump(), as the wrapper is there.
            if (entry.path() == source / "engine" / "Json.cpp") continue;
            std::istringstream lines(Read(entry.path().string()));
            std::string line;
            for (int n = 1; std::getline(lines, line); ++n)
                if (std::regex_search(line, dump))
                    found.push_back(fs::relative(entry.path(), source).string() + ":" + std::to_string(n));
        }
    EXPECT_TRUE(found.empty()) << "dump() outside engine::Json::Dump: " << testing::PrintToString(found);
}
