/*
 * Feeds raw bytes to the game's readers of outside data, one function for each kind of input.
 * Targets that touch the runtime or the settings store go through EnsurePrepared, so the state
 * made by Prepare is shared by later inputs, and a target that depends on stored keys or files
 * clears them first. Return values carry no verdict: a reader fails by crashing, and DesktopState
 * traps when its own checks do not hold. All() lists the targets by name for callers that pick one
 * at run time.
 */
#include "fuzz/FuzzTargets.h"

#include "app/DataManager.h"
#include "app/JvUpdateMgr.h"
#include "engine/Files.h"
#include "engine/JavaBridge.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "framework/JsonHelper.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Singleton.h"
#include "klondike/DealLine.h"
#include "native/DesktopSdk.h"
#include "native/VxNimboMessenger.h"
#include "table/SavedGame.h"

#include <filesystem>
#include <set>
#include <string_view>
#include <unistd.h>

namespace fuzz {

namespace {

constexpr const char* kReceiver = "NimboMessenger";

std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

bool s_prepared = false;

// Prepares once per process, since a new runtime for each input would slow a run; calling Prepare
// directly still starts afresh.
void EnsurePrepared() {
    if (!s_prepared) Prepare();
}

} // namespace

void Prepare() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Exception);
    engine::Runtime::Reset(std::make_unique<engine::ManualTimeSource>(0.0));
    Kestrel::MonoSingleton::isApplicationQuit = false;
    engine::SettingsStore::UseMemory();
    s_prepared = true;
}

int NativeMessage(const uint8_t* data, size_t size) {
    EnsurePrepared();
    // The receiver stays in the runtime between inputs and is made again only after Prepare has
    // replaced the runtime.
    if (!engine::Runtime::Get().Find(kReceiver))
        engine::SceneObject::Create(kReceiver)->AddComponent<VxNimboMessenger>();
    std::string_view text = Text(data, size);
    // Only the first newline splits: "m\na\nb" gives the method "m" and the message "a\nb".
    // Without a newline the whole text is the method and the message is empty.
    size_t newline = text.find('\n');
    std::string method(text.substr(0, newline));
    std::string message(newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1));
    engine::JavaBridge::Deliver(kReceiver, method, message);
    return 0;
}

int SavedGame(const uint8_t* data, size_t size) {
    EnsurePrepared();
    auto& store = engine::SettingsStore::Get();
    // Keys of the previous input must not leak into this one, or a crash could not be repeated
    // from its input alone.
    store.DeleteAll();
    std::string_view text = Text(data, size);
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Splits at the first '=', so "K=a=b" stores "a=b" under "K"; a line without '=' is
        // skipped, and a repeated key is set again.
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        store.SetString(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
    }
    std::string error;
    // The leading :: is needed, because inside this namespace the bare name means the fuzz
    // function.
    auto table = ::SavedGame::ReadTable(store, error);
    ::SavedGame::ReadDealCards(store);
    ::SavedGame::Header header;
    ::SavedGame::DecodeHeader(store.GetString(::SavedGame::kGameData), header);
    ::SavedGame::DecodeRoundInfo(store.GetString(::SavedGame::kRoundInfo));
    return 0;
}

int DealLine(const uint8_t* data, size_t size) {
    // Works on the text alone, so it needs no prepared runtime.
    if (auto line = ::DealLine::Parse(Text(data, size))) {
        (void)line->Format();
    }
    return 0;
}

int JsonHelper(const uint8_t* data, size_t size) {
    EnsurePrepared();
    auto parsed = ::JsonHelper::ToObject(Text(data, size));
    if (!parsed) return 0;
    (void)parsed->dump();
    // Points into parsed, which has to outlive every visit below.
    const JsonData* root = &*parsed;
    auto visit = [](const JsonData* v) {
        // Each getter is asked for each key whatever the value's type is, so missing keys and
        // mismatched types are covered too.
        for (const char* key : {"a", "id", "name", "value", ""}) {
            ::JsonHelper::GetInt(v, key);
            ::JsonHelper::GetLong(v, key);
            ::JsonHelper::GetDouble(v, key);
            ::JsonHelper::GetFloat(v, key);
            ::JsonHelper::GetBool(v, key);
            ::JsonHelper::GetString(v, key);
            ::JsonHelper::GetJsonData(v, key);
        }
        ::JsonHelper::GetInt(v);
    };
    visit(root);
    // Walks one level down only: the root's direct members or elements are visited, not what lies
    // inside them. For an object the getters also meet the input's own keys.
    if (root->is_object())
        for (auto& [key, value] : root->items()) {
            visit(&value);
            ::JsonHelper::GetInt(root, key);
        }
    if (root->is_array())
        for (auto& value : *root)
            visit(&value);
    return 0;
}

int BackupSnapshot(const uint8_t* data, size_t size) {
    EnsurePrepared();
    engine::SettingsStore::Get().DeleteAll();
    auto parsed = ::JsonHelper::ToObject(Text(data, size));
    // Text that does not parse still reaches Recover, as a default JsonData, and Backup then reads
    // back whatever was stored.
    PlayerPrefsMgr::Recover(parsed ? *parsed : JsonData());
    (void)PlayerPrefsMgr::Backup();
    return 0;
}

int HashList(const uint8_t* data, size_t size) {
    EnsurePrepared();
    auto* updater = Jv::UpdateMgr::S();
    std::string text(Text(data, size));
    // Only a list that parsed is looked up, by the very names it brought in.
    if (updater->ParseABHashInfo(text))
        for (auto& [name, hash] : updater->GetABHashInfo())
            (void)updater->GetHashInfoOfAssetBundle(name);
    return 0;
}

int DataTable(const uint8_t* data, size_t size) {
    EnsurePrepared();
    // The first byte has to exist, as it picks the table.
    if (size == 0) return 0;
    static const char* const kTables[] = {"Item", "LevelExp_1_0_3", "LevelExp_1_0_0", "ScoreLevelInfo"};
    // A first byte of 6 gives 6 % 4 = 2, "LevelExp_1_0_0". The 4 is the length of kTables and has
    // to change with it.
    const std::string table = kTables[data[0] % 4];
    const std::string text(Text(data + 1, size - 1));
    // Just the picked table has text; other names get nullopt. The lambda holds table and text by
    // reference, so the source is taken away again before they go out of scope.
    DataManager::SetTableTextSource([&](const std::string& name) -> std::optional<std::string> {
        if (name == table) return text;
        return std::nullopt;
    });
    // The manager can remain from an earlier input, so it is reset before S() and InitData run
    // with the new source.
    if (DataManager* old = DataManager::Peek()) old->Reset();
    Kestrel::MonoSingleton::isApplicationQuit = false;
    DataManager* manager = DataManager::S();
    manager->InitData();
    manager->GetNextLevelNeedExp();
    // The length stands in for a score and for experience, so the arguments vary with the input
    // yet repeat exactly on a replay.
    manager->GetScorePercent(static_cast<int>(size) * 37);
    manager->GetItemConfigData(ConstData::eItemID::Magic);
    manager->GetLevelOfExp(static_cast<int>(size) * 101, "1.0.0");
    DataManager::SetTableTextSource(nullptr);
    return 0;
}

int DesktopState(const uint8_t* data, size_t size) {
    EnsurePrepared();
    // One folder for the whole run, emptied before each input.
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-desktop-state-XXXXXX").string();
        // mkdtemp writes the final name into pattern itself. On failure the folder is empty and
        // the target does nothing for the rest of the run.
        return ::mkdtemp(pattern.data()) ? pattern : std::string();
    }();
    if (folder.empty()) return 0;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
    const std::string path = folder + "/" + desktop::DesktopSdk::kStateFile;
    // The input has to be in place before the SDK object is built, which is when the state is
    // read.
    if (!engine::Files::WriteFileAtomic(path, std::string(Text(data, size)))) return 0;

    std::string device, cloud;
    std::set<std::string> owned;
    std::vector<nlohmann::json> orders;
    {
        // This block ends the first instance before the file is read and a second one opens the
        // same folder, as a restart would.
        desktop::DesktopSdk sdk(folder);
        using engine::JavaType;
        sdk.CallStatic(desktop::DesktopSdk::kNimboIap, "isIAPNoAD", {}, JavaType::Boolean);
        sdk.CallStatic(desktop::DesktopSdk::kNimboIap, "restore", {}, JavaType::Void);
        sdk.CallStatic(desktop::DesktopSdk::kMorvelKit, "getServerTime", {}, JavaType::Double);
        sdk.CallStatic(desktop::DesktopSdk::kMorvelSta, "getAppOpenDaysCont", {}, JavaType::Int32);
        device = sdk.DeviceId();
        cloud = sdk.CloudDir();
        owned = sdk.OwnedProducts();
        orders = sdk.UnconsumedPurchases();
        sdk.ClearMessages();
    }
    // Whatever it was given, the stand-in leaves a state file that reads whole, and reads the same
    // at the next start: no device, product or paid order is lost or changed between starts.
    auto text = engine::Files::ReadFile(path);
    auto state = text ? engine::Json::Parse(*text) : std::nullopt;
    // A trap stops the process, which the fuzzer reports as a crash; a return value would go
    // unnoticed.
    if (!state || !state->is_object() || device.empty()) __builtin_trap();
    desktop::DesktopSdk again(folder);
    if (again.DeviceId() != device || again.CloudDir() != cloud || again.OwnedProducts() != owned ||
        again.UnconsumedPurchases() != orders)
        __builtin_trap();
    again.ClearMessages();
    return 0;
}

const std::vector<Entry>& All() {
    // The names have to match the corpus folders, and a new target needs its entry here to be
    // found by name.
    static const std::vector<Entry> all = {
        {"native_message", NativeMessage}, {"saved_game", SavedGame},       {"deal_line", DealLine},
        {"json_helper", JsonHelper},       {"backup", BackupSnapshot},      {"hash_list", HashList},
        {"data_table", DataTable},         {"desktop_state", DesktopState},
    };
    return all;
}

} // namespace fuzz
