#include "native/DesktopSdk.h"

#include "engine/Sha256.h"

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "native/DesktopOverlay.h"
#include "native/MvCB.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <string_view>

// Developer settings ("<data dir>/developer.json", every member optional):
//   "test_switches": {"TestButton": true, ...}  native test switches (all off by default)
//   "country": "DE"                 device country (default: from LANG, else "US")
//   "consent_required": false       the ad-consent screen is needed
//   "ads_fill": true                interstitials and rewarded videos are available
//   "house_ads": false              the house interstitial is available
//   "interstitial_seconds": 3, "rewarded_video_seconds": 5
//   "ads_auto_close": true          a placeholder closes by itself at its end (a video as watched)
//   "pause_for_native_screens": true  the application pauses while a full-screen view is up
//   "iap_supported": true           in-app billing is available
//   "no_ads_products": ["..."]      product ids that remove ads (default: ids containing "noad",
//                                   "no_ad" or "removead", in any letter case)
//   "prices": {"product id": "$1.99"}  the store price texts of the price look-up
//   "organic": true, "attribution_network": "Organic"
//   "analytics_enabled": true       the analytics service reports itself enabled
//   "share_succeeds": false         the share sheet reports a share
//   "more_games": [{"name": "...", "package": "...", "icon": "file.png", "store_url": "..."}]
//                                   the cross-promotion list (none by default); an icon is a
//                                   file name in "<data dir>/crosspromotion"
//   "app_version": "1.0.0"
//   "cloud_seconds": 0.3            delay of the cloud folder's answers
//   "social_login": "name"          a desktop identity for the social login (default: none, the
//                                   social login is unsupported); the same name on two data folders
//                                   that share a cloud folder is the same cloud account

namespace desktop {

using namespace engine;

namespace {
constexpr const char* kChannel = "sdk";
constexpr size_t kJournalLimit = 2000;
constexpr size_t kToastLimit = 20;
constexpr const char* kPlatform = "desktop";

using T = JavaType;

std::string ShortClass(const std::string& javaClass) {
    auto dot = javaClass.rfind('.');
    return dot == std::string::npos ? javaClass : javaClass.substr(dot + 1);
}

std::string Text(const JavaValue& v) {
    return v.s.value_or("");
}

std::string LocalDate(double unixSeconds) {
    auto local = static_cast<time_t>(std::floor(unixSeconds + Time::UtcOffsetSeconds(unixSeconds)));
    std::tm tm{};
    gmtime_r(&local, &tm);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

// Days since 1970-01-01 of a "yyyy-MM-dd" text; false when it is not one.
bool DayNumber(const std::string& date, long& out) {
    int y = 0, m = 0, d = 0;
    if (std::sscanf(date.c_str(), "%d-%d-%d", &y, &m, &d) != 3 || m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    y -= m <= 2;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    out = era * 146097 + doe - 719468;
    return true;
}

std::string RandomHex(size_t length) {
    std::random_device rd;
    std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd());
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < length; ++i)
        out.push_back(digits[gen() & 15]);
    return out;
}

std::string Lower(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::optional<nlohmann::json> ReadJsonObject(const std::string& path) {
    // Type and size first: a FIFO or a huge file is refused (and logged) before a byte is read.
    auto text = Files::ReadFile(path, Json::kMaxBytes);
    if (!text) {
        if (Files::Exists(path)) Log::Error(kChannel, path + " cannot be read; it is ignored");
        return std::nullopt;
    }
    std::string why = "not an object";
    auto parsed = Json::Parse(*text, &why);
    if (!parsed || !parsed->is_object()) {
        Log::Error(kChannel, path + " is not a JSON object (" + why + "); it is ignored");
        return std::nullopt;
    }
    return parsed;
}

// ---- what can be read of a damaged state file

// One past the end of the JSON value that begins at `at`, found by its quotes and brackets alone
// (a bounded walk without recursion; whether it is well-formed is the parser's to say); npos when
// the text ends first.
size_t ValueEnd(std::string_view text, size_t at) {
    if (at >= text.size()) return std::string::npos;
    const char first = text[at];
    if (first == '"') {
        for (size_t i = at + 1; i < text.size(); ++i) {
            if (text[i] == '\\')
                ++i;
            else if (text[i] == '"')
                return i + 1;
        }
        return std::string::npos;
    }
    if (first == '{' || first == '[') {
        size_t depth = 0;
        bool inString = false;
        for (size_t i = at; i < text.size(); ++i) {
            const char c = text[i];
            if (inString) {
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return i + 1;
            }
        }
        return std::string::npos;
    }
    size_t i = at;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '-' ||
                               text[i] == '+' || text[i] == '.'))
        ++i;
    return i == at ? std::string::npos : i;
}

void SkipBlanks(std::string_view text, size_t& at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
}

// Where the values of `"key":` begin (a key inside a string is none: its quote is escaped).
std::vector<size_t> ValueStarts(std::string_view text, const std::string& key) {
    std::vector<size_t> out;
    const std::string quoted = "\"" + key + "\"";
    for (size_t at = text.find(quoted); at != std::string::npos && out.size() < 16;
         at = text.find(quoted, at + 1)) {
        if (at > 0 && text[at - 1] == '\\') continue;
        size_t p = at + quoted.size();
        SkipBlanks(text, p);
        if (p >= text.size() || text[p] != ':') continue;
        ++p;
        SkipBlanks(text, p);
        out.push_back(p);
    }
    return out;
}

// A value read whole: it parses (so its text is valid UTF-8) and is of the kind wanted.
std::optional<nlohmann::json> ParseSpan(std::string_view text, size_t at, nlohmann::json::value_t kind) {
    const size_t end = ValueEnd(text, at);
    if (end == std::string::npos) return std::nullopt;
    auto parsed = Json::Parse(text.substr(at, end - at));
    if (!parsed) return std::nullopt;
    const bool number = kind == nlohmann::json::value_t::number_float;
    if (number ? !parsed->is_number() : parsed->type() != kind) return std::nullopt;
    return parsed;
}

// The elements of the array under "key" that read, one by one: the array may be cut off, or
// damaged in one element.
nlohmann::json SalvageArray(std::string_view text, const std::string& key) {
    nlohmann::json out = nlohmann::json::array();
    for (size_t start : ValueStarts(text, key)) {
        if (start >= text.size() || text[start] != '[') continue;
        if (auto whole = ParseSpan(text, start, nlohmann::json::value_t::array)) return *whole;
        size_t at = start + 1;
        while (out.size() < 1000) {
            SkipBlanks(text, at);
            if (at >= text.size() || text[at] == ']') break;
            const size_t end = ValueEnd(text, at);
            if (end == std::string::npos) break;
            if (auto element = Json::Parse(text.substr(at, end - at))) out.push_back(std::move(*element));
            at = end;
            SkipBlanks(text, at);
            if (at >= text.size() || text[at] != ',') break;
            ++at;
        }
        return out;
    }
    return out;
}

// Every member of a damaged state file that still reads, as an object ReadState takes.
nlohmann::json Salvage(std::string_view text) {
    using K = nlohmann::json::value_t;
    const std::pair<const char*, K> single[] = {
        {"device_id", K::string},          {"adid", K::string},         {"cloud_dir", K::string},
        {"cloud_dir_bytes", K::string},    {"cloud_user", K::string},   {"social_login", K::boolean},
        {"service_time", K::number_float}, {"service_boot", K::string}, {"service_uptime", K::number_float},
    };
    nlohmann::json state = nlohmann::json::object();
    for (auto& [key, kind] : single)
        for (size_t start : ValueStarts(text, key))
            if (auto value = ParseSpan(text, start, kind)) {
                state[key] = std::move(*value);
                break;
            }
    for (const char* key : {"open_days", "owned", "unconsumed"})
        state[key] = SalvageArray(text, key);
    return state;
}

// A copy of a damaged file beside it, "<name>.corrupt-<unix time>"; the copy's name, or empty when
// it could not be written.
std::string KeepCopy(const std::string& path, const std::string& bytes) {
    const long long stamp = static_cast<long long>(std::floor(Time::UnixNow()));
    std::string target = path + ".corrupt-" + std::to_string(stamp);
    for (int n = 1; Files::Exists(target); ++n)
        target = path + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
    return Files::WriteFileAtomic(target, bytes) ? target : std::string();
}

// Moves a file that cannot be read aside as "<name>.corrupt-<unix time>"; the new name, or empty.
std::string MoveAside(const std::string& path) {
    const long long stamp = static_cast<long long>(std::floor(Time::UnixNow()));
    std::string target = path + ".corrupt-" + std::to_string(stamp);
    for (int n = 1; Files::Exists(target); ++n)
        target = path + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    return ec ? std::string() : target;
}

// A path is bytes: one that is not UTF-8 travels in the state file as hex.
std::string ToHex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

std::function<double()>& UptimeSource() {
    static std::function<double()> source;
    return source;
}

// Seconds the machine has run since it started, suspended time included; a clock set by hand
// does not move it.
double BootSeconds() {
    if (const auto& source = UptimeSource()) return source();
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) return -1;
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The id of this start of the machine (empty when the system does not say).
const std::string& BootId() {
    static const std::string id = [] {
        std::string text = Files::ReadFile("/proc/sys/kernel/random/boot_id", 256).value_or("");
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
            text.pop_back();
        return Json::IsValidUtf8(text) ? text : std::string();
    }();
    return id;
}

std::string NumberText(const nlohmann::json& v) {
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
    return Json::Dump(v);
}
} // namespace

DesktopSdk::DesktopSdk(std::string dataDir) : m_dataDir(std::move(dataDir)) {
    DefineAll();
    LoadFiles();
    LoadState();
    RecordOpenDay();
}

std::shared_ptr<DesktopSdk> DesktopSdk::Install(const std::string& dataDir) {
    auto sdk = std::make_shared<DesktopSdk>(dataDir);
    JavaBridge::Set(sdk);
    Log::Info(kChannel, "desktop SDK stand-in in use (data folder " + dataDir + ")");
    return sdk;
}

// ---- call dispatch ----

void DesktopSdk::Define(const char* javaClass, const char* method, std::vector<JavaType> args,
                        JavaType result, Handler handler) {
    m_methods[{javaClass, method}] = Method{std::move(args), result, std::move(handler)};
}

bool DesktopSdk::Knows(const std::string& javaClass, const std::string& method) const {
    return m_methods.count({javaClass, method}) != 0;
}

std::string DesktopSdk::SignatureOf(const std::string& javaClass, const std::string& method) const {
    auto it = m_methods.find({javaClass, method});
    return it == m_methods.end() ? std::string() : JavaSignature(it->second.args, it->second.result);
}

std::vector<std::pair<std::string, std::string>> DesktopSdk::Methods() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& [key, m] : m_methods)
        out.push_back(key);
    return out;
}

JavaResult DesktopSdk::CallStatic(const std::string& javaClass, const std::string& method,
                                  const JavaArgs& args, JavaType result) {
    auto it = m_methods.find({javaClass, method});
    if (it == m_methods.end()) return JavaResult::Failure("no such method: " + javaClass + "." + method);
    const Method& m = it->second;
    std::string asked = JavaSignature(args, result);
    std::string known = JavaSignature(m.args, m.result);
    if (asked != known) {
        return JavaResult::Failure("no such method: " + javaClass + "." + method + asked + " (it is " +
                                   method + known + ")");
    }
    return m.handler(args);
}

void DesktopSdk::Note(const std::string& line) {
    m_journal.push_back(line);
    if (m_journal.size() > kJournalLimit) m_journal.pop_front();
    Log::Info(kChannel, line);
}

bool DesktopSdk::JournalContains(const std::string& text) const {
    for (auto& line : m_journal)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void DesktopSdk::Reply(const std::string& method, const std::string& text, double delaySeconds) {
    PostMessage(kReceiver, method, text, delaySeconds);
}

std::string DesktopSdk::AdMessage(const std::string& token) const {
    return Json::Dump(nlohmann::json{{"token", token}, {"platform", kPlatform}});
}

// ---- settings ----

void DesktopSdk::LoadFiles() {
    if (m_dataDir.empty()) return;
    if (auto remote = ReadJsonObject(Files::Join(m_dataDir, kRemoteConfigFile)))
        m_remote = std::move(*remote);
    if (auto dev = ReadJsonObject(Files::Join(m_dataDir, kDeveloperFile))) m_developer = std::move(*dev);
}

void DesktopSdk::SetRemoteValue(const std::string& key, const nlohmann::json& value) {
    m_remote[key] = value;
}

void DesktopSdk::SetTestSwitch(const std::string& key, bool on) {
    if (!m_developer.contains("test_switches") || !m_developer["test_switches"].is_object())
        m_developer["test_switches"] = nlohmann::json::object();
    m_developer["test_switches"][key] = on;
}

void DesktopSdk::SetDeveloperSettings(const nlohmann::json& settings) {
    m_developer = settings.is_object() ? settings : nlohmann::json::object();
}

bool DesktopSdk::Developer(const char* key, bool fallback) const {
    auto it = m_developer.find(key);
    if (it == m_developer.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    return fallback;
}

double DesktopSdk::DeveloperNumber(const char* key, double fallback) const {
    auto it = m_developer.find(key);
    return it != m_developer.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string DesktopSdk::DeveloperText(const char* key, const std::string& fallback) const {
    auto it = m_developer.find(key);
    return it != m_developer.end() && it->is_string() ? it->get<std::string>() : fallback;
}

nlohmann::json DesktopSdk::MoreGames() {
    nlohmann::json out = nlohmann::json::array();
    auto it = m_developer.find("more_games");
    if (it == m_developer.end() || !it->is_array()) return out;
    const std::string folder = Files::Join(m_dataDir, MvCB::kCacheFolderName);
    for (const auto& game : *it) {
        if (!game.is_object()) continue;
        auto text = [&](const char* key) {
            auto v = game.find(key);
            return v != game.end() && v->is_string() ? v->get<std::string>() : std::string();
        };
        std::string name = text("name");
        std::string package = text("package");
        if (name.empty() || package.empty()) continue;
        nlohmann::json item{{"package", package}, {"name", name}, {"store_url", text("store_url")},
                            {"icon_url", ""},     {"c_tag", 0},   {"ios_jump_mode", 0}};
        // The picture "<cache>/<icon>" when the icon is one plain file name that exists there.
        std::string icon = text("icon");
        if (!icon.empty() && MvCB::IsSafeFileName(icon) &&
            Files::IsReadableFile(Files::Join(folder, icon), MvCB::kMaxPictureBytes))
            item["c_native_img_url"] = Files::Join(folder, icon);
        else if (!icon.empty())
            Note("more games: icon \"" + icon + "\" of " + package + " is not a file of " + folder);
        out.push_back(std::move(item));
    }
    return out;
}

std::string DesktopSdk::SocialName() const {
    return DeveloperText("social_login", "");
}

std::string DesktopSdk::SocialToken() const {
    const std::string name = SocialName();
    return Json::Dump(nlohmann::json{{"userID", "desktop-" + engine::Sha256Hex("user:" + name).substr(0, 16)},
                                     {"tokenString", engine::Sha256Hex("token:" + name).substr(0, 32)}});
}

std::string DesktopSdk::CountryCode() const {
    std::string configured = DeveloperText("country", "");
    if (!configured.empty()) return configured;
    for (const char* var : {"LC_ALL", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v) continue;
        std::string s = v;
        auto us = s.find('_');
        if (us != std::string::npos && us + 3 <= s.size() &&
            std::isalpha(static_cast<unsigned char>(s[us + 1])) &&
            std::isalpha(static_cast<unsigned char>(s[us + 2]))) {
            std::string code = s.substr(us + 1, 2);
            for (auto& c : code)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return code;
        }
    }
    return "US";
}

const nlohmann::json* DesktopSdk::RemoteValue(const std::string& key) const {
    auto it = m_remote.find(key);
    if (it == m_remote.end() || it->is_null()) return nullptr;
    return &*it;
}

bool DesktopSdk::IsNoAdsProduct(const std::string& productId) const {
    auto it = m_developer.find("no_ads_products");
    if (it != m_developer.end() && it->is_array()) {
        for (auto& p : *it)
            if (p.is_string() && p.get<std::string>() == productId) return true;
        return false;
    }
    std::string id = Lower(productId);
    return id.find("noad") != std::string::npos || id.find("no_ad") != std::string::npos ||
           id.find("removead") != std::string::npos;
}

// ---- state kept between runs ----

void DesktopSdk::LoadState() {
    bool changed = false;
    StartServiceClock(0, {}, 0);
    if (!m_dataDir.empty()) {
        const std::string path = Files::Join(m_dataDir, kStateFile);
        if (auto text = Files::ReadFile(path, Json::kMaxBytes)) {
            std::string why = "not an object";
            auto state = Json::Parse(*text, &why);
            if (state && state->is_object()) {
                ReadState(*state, changed);
            } else {
                // Damaged: every member that still reads is kept (a paid order or an owned product
                // is never dropped for a fault elsewhere in the file), and a copy of the file as it
                // was found stays beside it.
                ReadState(Salvage(*text), changed);
                std::string kept = KeepCopy(path, *text);
                Log::Error(kChannel, path + " is damaged (" + why + "); a copy was kept as " +
                                         (kept.empty() ? std::string("(cannot be written)") : kept) +
                                         " and what could be read of it is kept (" +
                                         std::to_string(m_owned.size()) + " owned products, " +
                                         std::to_string(m_unconsumed.size()) + " paid orders, device id " +
                                         (m_deviceId.empty() ? "lost" : "kept") + ")");
                changed = true;
            }
        } else if (Files::Exists(path)) {
            // Not a file that can be read (the reason is logged: no regular file, or far larger
            // than any state): it is moved aside as it is, and the stand-in starts afresh.
            std::string moved = MoveAside(path);
            Log::Error(kChannel, path + " cannot be read; it was moved to " +
                                     (moved.empty() ? std::string("(cannot be moved)") : moved) +
                                     " and the stand-in starts from a fresh state");
        }
    }
    if (m_deviceId.empty()) {
        m_deviceId = RandomHex(32);
        changed = true;
    }
    if (m_adid.empty()) {
        m_adid = RandomHex(32);
        changed = true;
    }
    if (m_cloudDir.empty() && !m_dataDir.empty()) {
        std::string base = m_dataDir;
        while (base.size() > 1 && base.back() == '/')
            base.pop_back();
        m_cloudDir = base + "-cloud";
        changed = true;
    }
    if (changed) SaveState();
}

void DesktopSdk::ReadState(const nlohmann::json& state, bool& changed) {
    auto text = [&](const char* key) {
        auto it = state.find(key);
        return it != state.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto number = [&](const char* key) {
        auto it = state.find(key);
        return it != state.end() && it->is_number() ? it->get<double>() : 0.0;
    };
    m_deviceId = text("device_id");
    m_adid = text("adid");
    m_cloudDir = text("cloud_dir");
    if (auto bytes = FromHex(text("cloud_dir_bytes")); bytes && !bytes->empty()) m_cloudDir = *bytes;
    m_cloudUser = text("cloud_user");
    if (auto social = state.find("social_login"); social != state.end() && social->is_boolean())
        m_socialLoggedIn = social->get<bool>();
    long day = 0;
    if (auto days = state.find("open_days"); days != state.end() && days->is_array())
        for (auto& d : *days)
            if (d.is_string() && DayNumber(d.get<std::string>(), day))
                m_openDays.push_back(d.get<std::string>());
    if (auto owned = state.find("owned"); owned != state.end() && owned->is_array())
        for (auto& p : *owned)
            if (p.is_string() && !p.get<std::string>().empty()) m_owned.insert(p.get<std::string>());
    if (auto open = state.find("unconsumed"); open != state.end() && open->is_array())
        for (auto& p : *open) {
            auto product = p.is_object() ? p.find("productId") : p.end();
            if (!p.is_object() || product == p.end() || !product->is_string() ||
                product->get<std::string>().empty()) {
                Log::Error(kChannel, "a paid order without a product id is dropped from the stand-in state");
                changed = true;
                continue;
            }
            nlohmann::json order = p;
            auto token = order.find("purchaseToken");
            if (token == order.end() || !token->is_string() || token->get<std::string>().empty()) {
                // The sandbox's own order without a usable token: it gets one, once, and is
                // reported and finished with it like any other.
                order["purchaseToken"] = RandomHex(24);
                Log::Warning(kChannel, "the paid order of " + product->get<std::string>() +
                                           " had no usable token; it was given one");
                changed = true;
            }
            m_unconsumed.push_back(std::move(order));
        }
    StartServiceClock(number("service_time"), text("service_boot"), number("service_uptime"));
}

void DesktopSdk::SetCloudDir(const std::string& folder) {
    m_cloudDir = folder;
    m_cloudUser.clear();
    SaveState();
}

void DesktopSdk::SaveState() {
    if (m_dataDir.empty()) return;
    m_savedServiceTime = ServiceTime();
    nlohmann::json state = {
        {"device_id", m_deviceId},    {"adid", m_adid},
        {"cloud_user", m_cloudUser},  {"social_login", m_socialLoggedIn},
        {"open_days", m_openDays},    {"owned", std::vector<std::string>(m_owned.begin(), m_owned.end())},
        {"unconsumed", m_unconsumed}, {"service_time", m_savedServiceTime},
        {"service_boot", BootId()},   {"service_uptime", BootSeconds()}};
    // The folder's name is bytes, as the system gave it: kept as text when it is UTF-8, else as hex.
    if (Json::IsValidUtf8(m_cloudDir))
        state["cloud_dir"] = m_cloudDir;
    else
        state["cloud_dir_bytes"] = ToHex(m_cloudDir);
    if (!Files::EnsureDir(m_dataDir) ||
        !Files::WriteFileAtomic(Files::Join(m_dataDir, kStateFile), Json::Dump(state, 2)))
        Log::Error(kChannel, "cannot write the stand-in state in " + m_dataDir);
}

// ---- the service's clock

void DesktopSdk::SetUptimeSource(std::function<double()> source) {
    UptimeSource() = std::move(source);
}

void DesktopSdk::StartServiceClock(double savedTime, const std::string& savedBoot, double savedUptime) {
    const double device = Time::UnixNow();
    double start = device;
    if (savedTime > 0) {
        const double uptime = BootSeconds();
        if (!savedBoot.empty() && savedBoot == BootId() && uptime >= savedUptime)
            start = savedTime + (uptime - savedUptime); // the machine ran on: that much time passed
        else
            start = savedTime; // the machine started again: how long it was off is not known
    }
    m_serviceBase = start;
    m_serviceMark = Time::RealTime();
}

double DesktopSdk::ServiceTime() {
    const double now = Time::RealTime();
    if (now < m_serviceMark) {
        // A new clock (the world was started again): go on from the time reached.
        m_serviceMark = now;
    }
    return m_serviceBase + (now - m_serviceMark);
}

void DesktopSdk::RecordOpenDay() {
    std::string today = LocalDate(Time::UnixNow());
    if (std::find(m_openDays.begin(), m_openDays.end(), today) != m_openDays.end()) return;
    m_openDays.push_back(today);
    while (m_openDays.size() > 400)
        m_openDays.erase(m_openDays.begin());
    SaveState();
}

// ---- full-screen views ----

void DesktopSdk::ShowNativeScreen() {
    ++m_nativeScreens;
    EnsurePump();
    DesktopOverlay::Ensure();
}

void DesktopSdk::HideNativeScreen() {
    if (m_nativeScreens > 0) --m_nativeScreens;
}

void DesktopSdk::ShowAd(AdPlaceholder::Kind kind, const std::string& token, const std::string& placement) {
    if (m_ad.showing) {
        Note("ad request ignored: an ad is already on screen");
        return;
    }
    bool video = kind == AdPlaceholder::Kind::RewardedVideo;
    m_ad = AdPlaceholder{};
    m_ad.showing = true;
    m_ad.kind = kind;
    m_ad.token = token;
    m_ad.placement = placement;
    m_ad.duration = std::max(
        0.0, DeveloperNumber(video ? "rewarded_video_seconds" : "interstitial_seconds", video ? 5.0 : 3.0));
    m_ad.secondsLeft = m_ad.duration;
    ShowNativeScreen();
    switch (kind) {
    case AdPlaceholder::Kind::RewardedVideo:
        Reply("onRewardedVideoShown", AdMessage(token));
        break;
    case AdPlaceholder::Kind::Interstitial:
        Reply("onInterstitialShown", AdMessage(token));
        break;
    case AdPlaceholder::Kind::HouseInterstitial:
        Reply("interstitialDidShow", "");
        break;
    default:
        break;
    }
    Note("ad shown: " + std::string(video ? "rewarded video" : "interstitial") + " token " + token);
}

void DesktopSdk::FinishAd() {
    AdPlaceholder ad = m_ad;
    m_ad = AdPlaceholder{};
    HideNativeScreen();
    switch (ad.kind) {
    case AdPlaceholder::Kind::RewardedVideo:
        Reply("onRewardedVideoDismissed", AdMessage(ad.token));
        Reply("videoDismiss", ad.completed ? "1" : "0");
        if (AdsFill()) Reply("onRewardedVideoLoaded", AdMessage(""), 1.0);
        break;
    case AdPlaceholder::Kind::Interstitial:
        Reply("onInterstitialDismissed", AdMessage(ad.token));
        if (AdsFill()) Reply("onInterstitialLoaded", AdMessage(""), 1.0);
        break;
    case AdPlaceholder::Kind::HouseInterstitial:
        Reply("interstitialDidClose", "");
        break;
    default:
        break;
    }
    Note(std::string("ad closed") + (ad.completed ? " after its end" : ""));
}

bool DesktopSdk::WatchAd() {
    if (!m_ad.showing) return false;
    if (m_ad.kind == AdPlaceholder::Kind::RewardedVideo && !m_ad.completed) {
        m_ad.completed = true;
        Reply("onRewardedVideoCompleted", AdMessage(m_ad.token));
    }
    m_ad.secondsLeft = 0;
    FinishAd();
    return true;
}

bool DesktopSdk::CloseAd() {
    if (!m_ad.showing) return false;
    FinishAd();
    return true;
}

bool DesktopSdk::AnswerConsent(bool consent) {
    if (!m_consentShowing) return false;
    m_consentShowing = false;
    HideNativeScreen();
    Reply("onConsentDismissWithResult", consent ? "1" : "0");
    Note(std::string("consent answered: ") + (consent ? "yes" : "no"));
    return true;
}

bool DesktopSdk::ConfirmPurchase() {
    if (!m_purchase.showing) return false;
    std::string pid = m_purchase.productId;
    m_purchase = PurchasePrompt{};
    HideNativeScreen();
    if (IsNoAdsProduct(pid)) m_owned.insert(pid);
    nlohmann::json purchase = {{"orderId", "DESKTOP." + std::to_string(++m_orderNumber)},
                               {"packageName", "palisade"},
                               {"productId", pid},
                               {"purchaseTime", static_cast<int64_t>(std::floor(Time::UnixNow() * 1000.0))},
                               {"purchaseState", 0},
                               {"quantity", 1},
                               {"purchaseToken", RandomHex(24)}};
    // Paid: kept until the game consumes it, so a game that stops before granting it hears of it
    // again from the restore, as from a real store.
    m_unconsumed.push_back(purchase);
    SaveState();
    Reply("productPurchaseSucceeded", Json::Dump(purchase));
    Note("purchase confirmed: " + pid);
    return true;
}

bool DesktopSdk::CancelPurchase() {
    if (!m_purchase.showing) return false;
    std::string pid = m_purchase.productId;
    m_purchase = PurchasePrompt{};
    HideNativeScreen();
    Reply("productPurchaseFailed", pid);
    Note("purchase cancelled: " + pid);
    return true;
}

JavaResult DesktopSdk::FinishOrder(const std::string& token, bool consume) {
    auto order = std::find_if(m_unconsumed.begin(), m_unconsumed.end(), [&](const nlohmann::json& p) {
        auto it = p.find("purchaseToken");
        return it != p.end() && it->is_string() && it->get<std::string>() == token;
    });
    const char* what = consume ? "consume" : "acknowledge";
    if (token.empty() || order == m_unconsumed.end()) {
        Note(std::string(what) + ": no paid order " + token);
        return JavaResult::Void();
    }
    auto product = order->find("productId");
    const std::string pid =
        product != order->end() && product->is_string() ? product->get<std::string>() : "";
    if (consume && IsNoAdsProduct(pid)) {
        // A no-ads purchase is never used up: it stays owned and its order stays to be acknowledged.
        Log::Warning(kChannel, "consume of the no-ads order " + token + " (" + pid + ") refused");
        Note("consume refused: " + pid + " is not consumable");
        return JavaResult::Void();
    }
    m_unconsumed.erase(order);
    SaveState();
    Note(std::string(what) + ": " + token + " (" + pid + ")");
    return JavaResult::Void();
}

namespace {
// The store's listing of this app's products: what the sandbox sheet shows when developer.json
// lists no price.
struct Listing {
    const char* productId;
    const char* title;
    const char* price;
};
constexpr Listing kListing[] = {
    {"palisade.coins.1200", "1200 Coins", "$1.99"},
    {"palisade.coins.8000", "8000 Coins", "$9.99"},
    {"palisade.noads", "Remove Ads", "$2.99"},
    {"palisade.noads.bundle", "No Ads Bundle", "$4.99"},
};
const Listing* Listed(const std::string& productId) {
    for (const Listing& l : kListing)
        if (productId == l.productId) return &l;
    return nullptr;
}
} // namespace

std::string DesktopSdk::SandboxPrice(const std::string& productId) const {
    auto configured = m_developer.find("prices");
    if (configured != m_developer.end() && configured->is_object()) {
        auto price = configured->find(productId);
        if (price != configured->end() && price->is_string()) return price->get<std::string>();
    }
    const Listing* listed = Listed(productId);
    return listed ? listed->price : "";
}

std::string DesktopSdk::SandboxTitle(const std::string& productId) const {
    const Listing* listed = Listed(productId);
    return listed ? listed->title : "";
}

void DesktopSdk::OnFrame() {
    if (m_ad.showing) {
        m_ad.secondsLeft = std::max(0.0, m_ad.secondsLeft - Time::UnscaledDeltaTime());
        if (m_ad.secondsLeft <= 0) {
            if (m_ad.kind == AdPlaceholder::Kind::RewardedVideo && !m_ad.completed) {
                m_ad.completed = true;
                Reply("onRewardedVideoCompleted", AdMessage(m_ad.token));
            }
            if (Developer("ads_auto_close", true)) FinishAd();
        }
    }
    bool wantPause = m_nativeScreens > 0 && Developer("pause_for_native_screens", true);
    Runtime& rt = Runtime::Get();
    if (wantPause && !m_pausedByUs && !rt.ApplicationPaused()) {
        m_pausedByUs = true;
        rt.SetApplicationPaused(true);
    } else if (!wantPause && m_pausedByUs) {
        m_pausedByUs = false;
        if (rt.ApplicationPaused()) rt.SetApplicationPaused(false);
    }
}

// ---- the Java classes ----

void DesktopSdk::DefineAll() {
    DefineDevice();
    DefineAds();
    DefineBilling();
    DefineStatistics();
    DefineServices();
    DefineConfig();
}

void DesktopSdk::DefineDevice() {
    auto log = [this](const char* cls, const char* method) {
        return [this, cls, method](const JavaArgs& args) {
            std::string line = ShortClass(cls) + "." + method + "(";
            for (size_t i = 0; i < args.size(); ++i)
                line += (i ? "," : "") + args[i].ToString();
            Note(line + ")");
            return JavaResult::Void();
        };
    };

    Define(kXkJni, "isTestOn", {T::String}, T::Boolean, [this](const JavaArgs& a) {
        auto sw = m_developer.find("test_switches");
        if (sw == m_developer.end() || !sw->is_object()) return JavaResult::Boolean(false);
        auto it = sw->find(Text(a[0]));
        bool on = it != sw->end() &&
                  ((it->is_boolean() && it->get<bool>()) || (it->is_number() && it->get<double>() != 0));
        return JavaResult::Boolean(on);
    });
    Define(kXkJni, "showAD", {T::Boolean, T::Boolean, T::Int32, T::String}, T::Void,
           [this](const JavaArgs& a) {
               bool wasVisible = m_banner.visible;
               m_banner = Banner{a[0].b, a[1].b, static_cast<int>(a[2].i), Text(a[3])};
               if (m_banner.visible && !wasVisible) Reply("onBannerShown", AdMessage(m_banner.token));
               Note(std::string("banner ") + (m_banner.visible ? "shown" : "hidden"));
               return JavaResult::Void();
           });
    Define(kXkJni, "getAdHeight", {}, T::Float, [](const JavaArgs&) { return JavaResult::Float(0); });
    Define(kXkJni, "gotoRateApp", {}, T::Void, log(kXkJni, "gotoRateApp"));
    Define(kXkJni, "doNotificationAuthorization", {}, T::Void, log(kXkJni, "doNotificationAuthorization"));
    Define(kXkJni, "setNotificationNew", {T::String, T::String, T::Int32, T::Int32}, T::Void,
           [this](const JavaArgs& a) {
               int nid = static_cast<int>(a[3].i);
               m_notifications[nid] =
                   Notification{Text(a[1]), Text(a[0]), Time::UnixNow() + static_cast<double>(a[2].i)};
               Note("notification " + std::to_string(nid) + " in " + std::to_string(a[2].i) +
                    " s: " + Text(a[1]) + " / " + Text(a[0]));
               return JavaResult::Void();
           });
    Define(kXkJni, "cancelNotificationNew", {T::Int32}, T::Void, [this](const JavaArgs& a) {
        int nid = static_cast<int>(a[0].i);
        m_notifications.erase(nid);
        Note("notification " + std::to_string(nid) + " cancelled");
        return JavaResult::Void();
    });
    Define(kXkJni, "cacheStartInterstitial", {}, T::Void, log(kXkJni, "cacheStartInterstitial"));
    Define(kXkJni, "toast", {T::String}, T::Void, [this](const JavaArgs& a) {
        m_toasts.push_back(Text(a[0]));
        if (m_toasts.size() > kToastLimit) m_toasts.pop_front();
        Note("toast: " + Text(a[0]));
        return JavaResult::Void();
    });
    Define(kXkJni, "getAppVersion", {}, T::String,
           [this](const JavaArgs&) { return JavaResult::String(DeveloperText("app_version", "1.0.0")); });
    Define(kXkJni, "getAppID", {}, T::String, [](const JavaArgs&) { return JavaResult::String("palisade"); });
    Define(kXkJni, "getDeviceId", {}, T::String,
           [this](const JavaArgs&) { return JavaResult::String(m_deviceId); });
    Define(kXkJni, "getCountryCode", {}, T::String,
           [this](const JavaArgs&) { return JavaResult::String(CountryCode()); });
    Define(kXkJni, "getBundleDisplayName", {}, T::String,
           [](const JavaArgs&) { return JavaResult::String("Solitaire"); });
    Define(kXkJni, "getSafeAreaBottom", {}, T::Int32, [](const JavaArgs&) { return JavaResult::Int32(0); });
    Define(kXkJni, "showPrivacyPolicy", {}, T::Void, log(kXkJni, "showPrivacyPolicy"));
    Define(kXkJni, "doInitSdk", {}, T::Void, [this](const JavaArgs&) {
        Note("SDK started");
        Reply("onIabSetupFinished", BillingSupported() ? "true" : "false");
        if (AdsFill()) {
            Reply("onInterstitialLoaded", AdMessage(""));
            Reply("onRewardedVideoLoaded", AdMessage(""));
        }
        return JavaResult::Void();
    });

    // The service's clock runs on the machine's own time, never on the device clock, so a clock
    // set ahead by hand does not bring a pending deletion forward (see ServiceTime).
    Define(kMorvelKit, "getServerTime", {}, T::Double, [this](const JavaArgs&) {
        const double now = ServiceTime();
        if (now - m_savedServiceTime > kServiceTimeSaveSeconds) SaveState();
        return JavaResult::Double(now);
    });
    Define(kMorvelKit, "setBackgroundModeEnable", {T::Boolean}, T::Void,
           log(kMorvelKit, "setBackgroundModeEnable"));
}

void DesktopSdk::DefineAds() {
    auto log = [this](const char* method) {
        return [this, method](const JavaArgs& args) {
            std::string line = std::string("ads.") + method + "(";
            for (size_t i = 0; i < args.size(); ++i)
                line += (i ? "," : "") + args[i].ToString();
            Note(line + ")");
            return JavaResult::Void();
        };
    };
    auto fill = [this](const JavaArgs&) { return JavaResult::Boolean(AdsFill()); };
    auto count = [this](const JavaArgs& a) {
        int64_t type = a[0].i;
        bool full = (type & (8 | 16)) != 0; // interstitial, rewarded video
        return JavaResult::Int32(full && AdsFill() ? 1 : 0);
    };

    Define(kXkJni, "launcheEcpm", {}, T::Void, log("launcheEcpm"));
    Define(kXkJni, "enableEcpmPlacement", {T::String, T::Boolean}, T::Void, log("enableEcpmPlacement"));
    Define(kXkJni, "enablePlacementSubs", {T::String}, T::Void, [this](const JavaArgs& a) {
        std::string placement = Text(a[0]);
        Note("ads.enablePlacementSubs(" + placement + ")");
        if (!AdsFill()) return JavaResult::Void();
        if (placement.rfind("fullscreen", 0) == 0) Reply("onInterstitialLoaded", AdMessage(""), 1.0);
        if (placement.rfind("rewardedvideo", 0) == 0) Reply("onRewardedVideoLoaded", AdMessage(""), 1.0);
        return JavaResult::Void();
    });
    Define(kXkJni, "hasAdWithGrades", {T::Int64, T::String}, T::Boolean, fill);
    Define(kXkJni, "cacheCount", {T::Int64}, T::Int32, count);
    Define(kXkJni, "cacheCountWithGrades", {T::Int64, T::Int64}, T::Int32, count);
    Define(kXkJni, "hasAdWithPlatforms", {T::String, T::Int64}, T::Boolean, fill);
    Define(kXkJni, "showAdWithPlatforms", {T::String, T::String, T::Int64}, T::Void,
           [this](const JavaArgs& a) {
               ShowAd(AdPlaceholder::Kind::Interstitial, Text(a[0]), Text(a[1]));
               return JavaResult::Void();
           });
    Define(kXkJni, "hasRewardedVideoWithGrades", {T::Int64}, T::Boolean, fill);
    Define(kXkJni, "showVideoOnly", {T::String}, T::Void, [this](const JavaArgs& a) {
        ShowAd(AdPlaceholder::Kind::RewardedVideo, Text(a[0]), "rewardedvideo_0");
        return JavaResult::Void();
    });
    Define(kXkJni, "showADMobInterstitialOnly", {T::String, T::String}, T::Void, [this](const JavaArgs& a) {
        ShowAd(AdPlaceholder::Kind::Interstitial, Text(a[0]), Text(a[1]));
        return JavaResult::Void();
    });
    Define(kXkJni, "showBbanner", {T::String, T::String, T::Float, T::Float, T::Float, T::Float, T::Boolean},
           T::Void, [this](const JavaArgs& a) {
               Reply("onBbannerShown", AdMessage(Text(a[0])));
               Note("ads.showBbanner(" + Text(a[1]) + ")");
               return JavaResult::Void();
           });
    Define(kXkJni, "hideBbanner", {T::String, T::Boolean}, T::Void, log("hideBbanner"));
    Define(kXkJni, "resumeBbanner", {T::String, T::String}, T::Void, log("resumeBbanner"));
    Define(kXkJni, "hasNativeAd", {}, T::Boolean, [](const JavaArgs&) { return JavaResult::Boolean(false); });
    Define(kXkJni, "setNativeAdRect", {T::Float, T::Float, T::Float, T::Float}, T::Void,
           log("setNativeAdRect"));
    Define(kXkJni, "showNativeAd", {T::String, T::String}, T::Void, log("showNativeAd"));
    Define(kXkJni, "hideNativeAd", {T::Boolean}, T::Void, log("hideNativeAd"));
    Define(kXkJni, "isAdPresent", {}, T::Boolean,
           [this](const JavaArgs&) { return JavaResult::Boolean(m_ad.showing); });
    Define(kXkJni, "needConsent", {}, T::Boolean,
           [this](const JavaArgs&) { return JavaResult::Boolean(Developer("consent_required", false)); });
    Define(kXkJni, "showConsent", {}, T::Void, [this](const JavaArgs&) {
        if (!m_consentShowing) {
            m_consentShowing = true;
            ShowNativeScreen();
        }
        Note("consent screen shown");
        return JavaResult::Void();
    });
    Define(kXkJni, "hasMorvelInterstitialOnly", {}, T::Boolean,
           [this](const JavaArgs&) { return JavaResult::Boolean(Developer("house_ads", false)); });
    Define(kXkJni, "showMorvelInterstitialOnly", {T::String}, T::Void, [this](const JavaArgs& a) {
        ShowAd(AdPlaceholder::Kind::HouseInterstitial, Text(a[0]), "house");
        return JavaResult::Void();
    });

    Define(kMorvelKit, "cacheBanner", {}, T::Void, log("cacheBanner"));
    Define(kMorvelKit, "hasMore", {T::Boolean}, T::Boolean,
           [this](const JavaArgs&) { return JavaResult::Boolean(!MoreGames().empty()); });
    Define(kMorvelKit, "cacheMore", {}, T::Void, [this](const JavaArgs&) {
        const size_t size = MoreGames().size();
        Reply("moreDidRefresh", Json::Dump(nlohmann::json{{"size", size}, {"caches", size}}));
        Note(size ? "more games: " + std::to_string(size) + " from developer.json"
                  : "more games: none on the desktop");
        return JavaResult::Void();
    });
    Define(kMorvelKit, "getMoreGames", {}, T::String,
           [this](const JavaArgs&) { return JavaResult::String(Json::Dump(MoreGames())); });
    Define(kMorvelKit, "onMoreItemDidClick", {T::String}, T::Void, log("onMoreItemDidClick"));
}

void DesktopSdk::DefineBilling() {
    Define(kNimboIap, "isIAPNoAD", {}, T::Boolean, [this](const JavaArgs&) {
        for (auto& p : m_owned)
            if (IsNoAdsProduct(p)) return JavaResult::Boolean(true);
        return JavaResult::Boolean(false);
    });
    Define(kNimboIap, "isIAPSupported", {}, T::Boolean,
           [this](const JavaArgs&) { return JavaResult::Boolean(BillingSupported()); });
    Define(kNimboIap, "purchase", {T::String}, T::Void, [this](const JavaArgs& a) {
        std::string pid = Text(a[0]);
        if (!BillingSupported() || m_purchase.showing || pid.empty()) {
            Reply("productPurchaseFailed", pid);
            Note("purchase refused: " + pid);
            return JavaResult::Void();
        }
        m_purchase = PurchasePrompt{true, pid};
        ShowNativeScreen();
        Note("purchase asks for confirmation: " + pid);
        return JavaResult::Void();
    });
    Define(kNimboIap, "validate", {T::String}, T::Void, [this](const JavaArgs& a) {
        nlohmann::json prices = nlohmann::json::object();
        auto configured = m_developer.find("prices");
        std::string ids = Text(a[0]);
        size_t start = 0;
        while (start <= ids.size()) {
            size_t bar = ids.find('|', start);
            std::string id = ids.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            if (!id.empty() && configured != m_developer.end() && configured->is_object()) {
                auto price = configured->find(id);
                if (price != configured->end() && price->is_string()) prices[id] = *price;
            }
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        Reply("productValidateSucceeded", Json::Dump(prices));
        Note("price look-up: " + ids);
        return JavaResult::Void();
    });
    // The sandbox's extension of the billing class (see the header).
    Define(kNimboIap, "isRestoreSupported", {}, T::Boolean,
           [](const JavaArgs&) { return JavaResult::Boolean(true); });
    Define(kNimboIap, "restore", {}, T::Void, [this](const JavaArgs&) {
        for (auto& purchase : m_unconsumed)
            Reply("productRestoreSucceeded", Json::Dump(purchase));
        Note("restore: " + std::to_string(m_unconsumed.size()) + " paid orders not finished");
        return JavaResult::Void();
    });
    Define(kNimboIap, "consume", {T::String}, T::Void,
           [this](const JavaArgs& a) { return FinishOrder(Text(a[0]), true); });
    Define(kNimboIap, "acknowledge", {T::String}, T::Void,
           [this](const JavaArgs& a) { return FinishOrder(Text(a[0]), false); });
    Define(kNimboIap, "getSubscriptions", {}, T::String,
           [](const JavaArgs&) { return JavaResult::String("[]"); });
    Define(kNimboIap, "testClearNoAd", {}, T::Void, [this](const JavaArgs&) {
        for (auto it = m_owned.begin(); it != m_owned.end();)
            it = IsNoAdsProduct(*it) ? m_owned.erase(it) : std::next(it);
        SaveState();
        Note("no-ads purchase cleared");
        return JavaResult::Void();
    });
}

void DesktopSdk::DefineStatistics() {
    auto log = [this](const char* cls, const char* method) {
        return [this, cls, method](const JavaArgs& args) {
            std::string line = ShortClass(cls) + "." + method + "(";
            for (size_t i = 0; i < args.size(); ++i)
                line += (i ? "," : "") + args[i].ToString();
            Note(line + ")");
            return JavaResult::Void();
        };
    };
    auto openDays = [this](bool consecutive) {
        if (!consecutive) return static_cast<int>(m_openDays.size());
        int run = 0;
        long previous = 0;
        for (auto it = m_openDays.rbegin(); it != m_openDays.rend(); ++it) {
            long day = 0;
            if (!DayNumber(*it, day)) break;
            if (run > 0 && day != previous - 1) break;
            previous = day;
            ++run;
        }
        return run;
    };

    const char* S = kMorvelSta;
    Define(S, "start", {T::String}, T::Void, log(S, "start"));
    Define(S, "startV2", {T::String, T::String, T::String, T::String, T::String}, T::Void, log(S, "startV2"));
    Define(S, "getAppOpenDays", {}, T::Int32,
           [openDays](const JavaArgs&) { return JavaResult::Int32(openDays(false)); });
    Define(S, "getAppOpenDaysCont", {}, T::Int32,
           [openDays](const JavaArgs&) { return JavaResult::Int32(openDays(true)); });
    Define(S, "onPay", {T::Float, T::Int32, T::Int32, T::Int32, T::String}, T::Void, log(S, "onPay"));
    Define(S, "getToken", {T::Int32, T::Int32}, T::String, [](const JavaArgs& a) {
        return JavaResult::String("desktop_" + std::to_string(a[0].i) + "_" + std::to_string(a[1].i));
    });
    Define(S, "onAdPresentByToken", {T::String, T::Int32, T::Boolean}, T::Void, log(S, "onAdPresentByToken"));
    Define(S, "onEventBatch", {T::String, T::String}, T::Void, log(S, "onEventBatch"));
    Define(S, "onPlayLevel", {T::Int32, T::String}, T::Void, log(S, "onPlayLevel"));
    Define(S, "onLevelEnd", {T::Int32, T::Boolean, T::Int32, T::String}, T::Void, log(S, "onLevelEnd"));
    Define(S, "onEvent", {T::Int32, T::Int32, T::String}, T::Void, log(S, "onEvent"));
    Define(S, "onUserData", {T::String}, T::Void, log(S, "onUserData"));
    Define(S, "logTestData", {T::String}, T::Void, log(S, "logTestData"));

    const char* G = kNimboGame;
    Define(G, "onPlayLevel", {T::Int32, T::Int32, T::String}, T::Void, log(G, "onPlayLevel"));
    Define(G, "onExitLevel", {T::Int32, T::Int32, T::String}, T::Void, log(G, "onExitLevel"));
    Define(G, "onLevelEnd", {T::Int32, T::Boolean, T::Int32, T::String}, T::Void, log(G, "onLevelEnd"));
    Define(G, "onUserLevel", {T::Int32}, T::Void, log(G, "onUserLevel"));

    const char* F = kNimboFirebase;
    Define(F, "analyticsLogEvent", {T::String, T::String}, T::Void, log(F, "analyticsLogEvent"));
    Define(F, "crashlyticsLog", {T::String}, T::Void, log(F, "crashlyticsLog"));

    const char* A = kNimboAdjust;
    Define(A, "adjustGetAdid", {}, T::String, [this](const JavaArgs&) { return JavaResult::String(m_adid); });
    Define(A, "adjustGetAttrNetwork", {}, T::String, [this](const JavaArgs&) {
        bool organic = Developer("organic", true);
        return JavaResult::String(DeveloperText("attribution_network", organic ? "Organic" : "Unattributed"));
    });
    Define(A, "isOrganic", {}, T::Boolean,
           [this](const JavaArgs&) { return JavaResult::Boolean(Developer("organic", true)); });
    Define(A, "adjustTrackEvent", {T::String}, T::Void, log(A, "adjustTrackEvent"));
    Define(A, "adjustTrackEventCallback", {T::String, T::String}, T::Void,
           log(A, "adjustTrackEventCallback"));
    Define(A, "adjustTrackUrl", {T::String, T::String, T::String, T::String, T::String}, T::Void,
           log(A, "adjustTrackUrl"));

    const char* TA = kTA;
    Define(TA, "isUserEnabled", {}, T::Boolean, [this](const JavaArgs&) {
        return JavaResult::Boolean(m_analyticsEnabled && Developer("analytics_enabled", true));
    });
    Define(TA, "userEnable", {T::Boolean}, T::Void, [this](const JavaArgs& a) {
        m_analyticsEnabled = a[0].b;
        Note(std::string("TA.userEnable(") + (a[0].b ? "true" : "false") + ")");
        return JavaResult::Void();
    });
    Define(TA, "getDistinctId", {}, T::String,
           [this](const JavaArgs&) { return JavaResult::String("desktop-" + m_deviceId); });
    Define(TA, "logout", {}, T::Void, log(TA, "logout"));
    Define(TA, "login", {T::String}, T::Void, log(TA, "login"));
    Define(TA, "track", {T::String, T::String}, T::Void, log(TA, "track"));
    Define(TA, "setSuperProperties", {T::String}, T::Void, log(TA, "setSuperProperties"));
    Define(TA, "userSet", {T::String}, T::Void, log(TA, "userSet"));
    Define(TA, "userSetOnce", {T::String}, T::Void, log(TA, "userSetOnce"));
    Define(TA, "userAdd", {T::String}, T::Void, log(TA, "userAdd"));
}

void DesktopSdk::DefineServices() {
    // The cloud lives in a folder; without one (no data folder) every request is unsupported.
    auto answer = [this](const char* method, const char* reply,
                         std::function<nlohmann::json(DesktopCloud&, const JavaArgs&)> work) {
        return [this, method, reply, work](const JavaArgs& args) {
            DesktopCloud folder(m_cloudDir);
            folder.SetDebug(m_cloudDebug);
            folder.SetClock([this] { return ServiceTime(); });
            nlohmann::json result;
            if (!folder.Available()) {
                result = DesktopCloud::Failure(1, "the cloud is not available on the desktop");
                Note(std::string("MorvelCloud.") + method + ": unsupported");
            } else if (m_cloudUser.empty() && std::string(method) != "authFacebook" &&
                       std::string(method) != "pullDeviceData" && std::string(method) != "pushDeviceData") {
                result = DesktopCloud::Failure(401, "not authorised");
                Note(std::string("MorvelCloud.") + method + ": not authorised");
            } else {
                // Every request gets its answer: a fault of the service is one, never silence.
                try {
                    result = work(folder, args);
                } catch (const std::exception& e) {
                    Log::Error(kChannel, std::string("MorvelCloud.") + method + " failed: " + e.what());
                    result = DesktopCloud::Failure(500, "the cloud service failed");
                }
                auto code = result.find("errcode");
                Note(std::string("MorvelCloud.") + method + ": errcode " +
                     (code != result.end() && code->is_number_integer() ? std::to_string(code->get<int64_t>())
                                                                        : std::string("?")));
            }
            // An unsupported service answers on the next frame; the folder after the service's delay.
            Reply(reply, Json::Dump(result), folder.Available() ? CloudDelay() : 0);
            return JavaResult::Void();
        };
    };
    const char* C = kMorvelCloud;
    Define(C, "start", {T::String}, T::Void, [this](const JavaArgs&) {
        Note("MorvelCloud.start: the cloud folder is " +
             (m_cloudDir.empty() ? std::string("(none)") : m_cloudDir));
        return JavaResult::Void();
    });
    Define(C, "setCloudUrl", {T::Boolean}, T::Void, [this](const JavaArgs& a) {
        m_cloudDebug = a[0].b;
        return JavaResult::Void();
    });
    Define(C, "isAuthorized", {}, T::Boolean,
           [this](const JavaArgs&) { return JavaResult::Boolean(!m_cloudUser.empty()); });
    Define(C, "getUserId", {}, T::String,
           [this](const JavaArgs&) { return JavaResult::String(m_cloudUser); });
    Define(C, "authFacebook", {T::String, T::String}, T::Void,
           answer("authFacebook", "onCloudAuth", [this](DesktopCloud& f, const JavaArgs& a) {
               std::string user;
               nlohmann::json reply = f.Authorize(Text(a[0]), Text(a[1]), user);
               if (reply.value("errcode", -1) == 0) {
                   m_cloudUser = user;
                   SaveState();
               }
               return reply;
           }));
    Define(C, "pullData", {}, T::Void,
           answer("pullData", "onCloudPullData",
                  [this](DesktopCloud& f, const JavaArgs&) { return f.Pull(m_cloudUser); }));
    Define(C, "pushData", {T::String, T::Boolean}, T::Void,
           answer("pushData", "onCloudPushData",
                  [this](DesktopCloud& f, const JavaArgs& a) { return f.Push(m_cloudUser, Text(a[0])); }));
    Define(C, "pullDeviceData", {T::String}, T::Void,
           answer("pullDeviceData", "onCloudPullDeviceData",
                  [](DesktopCloud& f, const JavaArgs& a) { return f.PullDevice(Text(a[0])); }));
    Define(C, "pushDeviceData", {T::String, T::String}, T::Void,
           answer("pushDeviceData", "onCloudPushDeviceData",
                  [](DesktopCloud& f, const JavaArgs& a) { return f.PushDevice(Text(a[0]), Text(a[1])); }));
    Define(C, "deleteAccount", {}, T::Void,
           answer("deleteAccount", "onCloudDeleteAccount",
                  [this](DesktopCloud& f, const JavaArgs&) { return f.Delete(m_cloudUser); }));
    Define(C, "cancelDeleteAccount", {}, T::Void,
           answer("cancelDeleteAccount", "onCloudCancelDeleteAccount",
                  [this](DesktopCloud& f, const JavaArgs&) { return f.CancelDelete(m_cloudUser); }));
    Define(C, "getAccountStatus", {}, T::Void,
           answer("getAccountStatus", "onCloudGetAccountStatus",
                  [this](DesktopCloud& f, const JavaArgs&) { return f.Status(m_cloudUser); }));

    const char* FB = kNimboFB;
    // Without a desktop identity the social login is unsupported, as on a phone without the app.
    Define(FB, "ISFacebookSupported", {}, T::Boolean,
           [this](const JavaArgs&) { return JavaResult::Boolean(!SocialName().empty()); });
    Define(FB, "isLogin", {}, T::Boolean, [this](const JavaArgs&) {
        return JavaResult::Boolean(m_socialLoggedIn && !SocialName().empty());
    });
    Define(FB, "getToken", {}, T::String, [this](const JavaArgs&) {
        if (!m_socialLoggedIn || SocialName().empty()) return JavaResult::String(std::nullopt);
        return JavaResult::String(SocialToken());
    });
    Define(FB, "login", {T::String}, T::Void, [this](const JavaArgs&) {
        if (SocialName().empty()) {
            Reply("onFBLogin", "");
            Note("social login: unsupported on the desktop");
            return JavaResult::Void();
        }
        m_socialLoggedIn = true;
        SaveState();
        Reply("onFBLogin", SocialToken(), CloudDelay());
        Note("social login: the desktop identity \"" + SocialName() + "\"");
        return JavaResult::Void();
    });
    Define(FB, "logout", {}, T::Void, [this](const JavaArgs&) {
        if (m_socialLoggedIn) {
            m_socialLoggedIn = false;
            SaveState();
        }
        return JavaResult::Void();
    });
    Define(FB, "logEvent", {T::String, T::String}, T::Void, [this](const JavaArgs& a) {
        Note("NimboFB.logEvent(" + Text(a[0]) + "," + Text(a[1]) + ")");
        return JavaResult::Void();
    });
    Define(FB, "fetchFriends", {T::Int32, T::String}, T::Void, [this](const JavaArgs&) {
        Reply("onFBFriends", "[]");
        return JavaResult::Void();
    });
    Define(FB, "logEvent", {T::String, T::String}, T::Void, [this](const JavaArgs& a) {
        Note("NimboFB.logEvent(" + a[0].ToString() + "," + a[1].ToString() + ")");
        return JavaResult::Void();
    });

    Define(kNimboShare, "shareViaOS", {T::String, T::String, T::String}, T::Void, [this](const JavaArgs& a) {
        bool shared = Developer("share_succeeds", false);
        Reply("onNimboShareResult", shared ? "true" : "false");
        Note("share: " + Text(a[0]) + " " + Text(a[1]) + (shared ? "" : " (not shared on the desktop)"));
        return JavaResult::Void();
    });
}

void DesktopSdk::DefineConfig() {
    const char* C = kAppConfig;
    Define(C, "getGameFunctionSettingString", {T::String, T::String}, T::String, [this](const JavaArgs& a) {
        const nlohmann::json* v = RemoteValue(Text(a[0]));
        if (!v) return JavaResult::String(a[1].s);
        if (v->is_string()) return JavaResult::String(v->get<std::string>());
        if (v->is_boolean()) return JavaResult::String(v->get<bool>() ? "true" : "false");
        if (v->is_number()) return JavaResult::String(NumberText(*v));
        return JavaResult::String(Json::Dump(*v));
    });
    Define(C, "getGameFunctionSettingBool", {T::String, T::Boolean}, T::Boolean, [this](const JavaArgs& a) {
        const nlohmann::json* v = RemoteValue(Text(a[0]));
        if (!v) return JavaResult::Boolean(a[1].b);
        if (v->is_boolean()) return JavaResult::Boolean(v->get<bool>());
        if (v->is_number()) return JavaResult::Boolean(v->get<double>() != 0);
        if (v->is_string()) {
            std::string s = Lower(v->get<std::string>());
            if (s == "true" || s == "1") return JavaResult::Boolean(true);
            if (s == "false" || s == "0") return JavaResult::Boolean(false);
        }
        return JavaResult::Boolean(a[1].b);
    });
    Define(C, "getGameFunctionSettingFloat", {T::String, T::Float}, T::Float, [this](const JavaArgs& a) {
        const nlohmann::json* v = RemoteValue(Text(a[0]));
        if (!v) return JavaResult::Float(a[1].f);
        if (v->is_number()) return JavaResult::Float(v->get<float>());
        if (v->is_boolean()) return JavaResult::Float(v->get<bool>() ? 1.f : 0.f);
        if (v->is_string()) {
            std::string s = v->get<std::string>();
            char* end = nullptr;
            float f = std::strtof(s.c_str(), &end);
            if (!s.empty() && end && *end == 0) return JavaResult::Float(f);
        }
        return JavaResult::Float(a[1].f);
    });
}

} // namespace desktop
