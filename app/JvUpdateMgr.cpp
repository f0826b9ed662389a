/*
 * Fetches the content server's hash list and the bundles named in it, in routines that wait
 * without blocking a frame. UpdateABBundle hands out a shared handle, and DownloadBundle waits for
 * a list in flight, looks up the hash, asks the bundle cache and then turns to the network. A
 * failed attempt leaves its handle registered with a retry count; OnUpdate tries it again after a
 * cooldown, and OnReachable starts the count over when the network comes back. The list and its
 * ETag are kept in the settings store, so a later start knows the hashes before its first fetch.
 */
#include "app/JvUpdateMgr.h"

#include "app/JvJsonHelper.h"
#include "engine/BundleCache.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SettingsStore.h"
#include "engine/Sha256.h"
#include "engine/Time.h"

#include <nlohmann/json.hpp>

namespace Jv {

namespace {
constexpr const char* kChannel = "content";

// An empty optional means not read yet, which differs from addresses that were read and found
// empty: those are not read again.
std::optional<UpdateMgr::ServerAddresses>& Addresses() {
    static std::optional<UpdateMgr::ServerAddresses> addresses;
    return addresses;
}

// A base address: http or https, ending in '/'. Anything else is refused (empty).
std::string NormaliseBase(const std::string& base, const char* which) {
    // Empty means not configured and passes without an error line. The early return also keeps
    // base.back() below away from an empty string.
    if (base.empty()) return {};
    if (base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0) {
        engine::Log::Error(kChannel, std::string("content server address refused (") + which + "): " + base);
        return {};
    }
    // Paths are appended to a base with no separator, so a base ending in "content" has to become
    // "content/".
    return base.back() == '/' ? base : base + "/";
}

UpdateMgr::ServerAddresses ReadAddressFile() {
    UpdateMgr::ServerAddresses out;
    std::string path = engine::Files::Join(engine::Files::DataDir(), "content-servers.json");
    // A missing file is an ordinary case and gives three empty addresses quietly. A file that is
    // there but unreadable, unparsable or not an object is logged.
    if (!engine::Files::Exists(path)) return out;
    auto text = engine::Files::ReadFile(path, engine::Json::kMaxBytes);
    auto json = text ? engine::Json::Parse(*text).value_or(nlohmann::json()) : nlohmann::json();
    if (!json.is_object()) {
        engine::Log::Error(kChannel, "content-servers.json is not a JSON object; no content server");
        return out;
    }
    // A missing key or a value of another type reads as empty, so a number under "test" does not
    // make get throw.
    auto read = [&](const char* key) {
        auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    out.primary = read("primary");
    out.secondary = read("secondary");
    out.test = read("test");
    return out;
}

void SaveStore() {
    if (!engine::SettingsStore::Get().Save()) engine::Log::Error(kChannel, "settings store save failed");
}
} // namespace

// Wait handle -----------------------------------------------------------------------------------

UpdateMgr::AssetBundleWebRequest::~AssetBundleWebRequest() {
    // Drops the handle's holder along with the last pointer to the handle. Whoever keeps the
    // bundle longer must add a holder first, as ResMgr::LoadRoutine does.
    if (assetBundle) assetBundle->Unload(false);
}

// Gives 0 before the request exists, between retries and again after the end, because FinishHandle
// clears webRequest. The end is told by isDone, not by a progress of 1.
float UpdateMgr::AssetBundleWebRequest::progress() const {
    return webRequest ? webRequest->Progress() : 0.f;
}

// Sets the isDone that DownloadBundle tests after its wait. The maps are not touched here;
// StopUpdateABBundle erases the entries before it calls this.
void UpdateMgr::AssetBundleWebRequest::Abort() {
    if (webRequest) webRequest->Abort();
    webRequest = nullptr;
    isDone = true;
}

// Settings --------------------------------------------------------------------------------------

void UpdateMgr::SetServerAddresses(const ServerAddresses& addresses) {
    // Each address is checked on its own: a refused one becomes empty and the others stay in use.
    ServerAddresses clean;
    clean.primary = NormaliseBase(addresses.primary, "primary");
    clean.secondary = NormaliseBase(addresses.secondary, "secondary");
    clean.test = NormaliseBase(addresses.test, "test");
    Addresses() = clean;
}

const UpdateMgr::ServerAddresses& UpdateMgr::GetServerAddresses() {
    // Addresses from the file pass the same check as those set by code. ResetServerAddresses makes
    // the next call read the file again and destroys the object returned here, so the reference
    // must not be kept across a reset.
    if (!Addresses()) SetServerAddresses(ReadAddressFile());
    return *Addresses();
}

void UpdateMgr::ResetServerAddresses() {
    Addresses().reset();
}

bool UpdateMgr::usingGCFirst() const {
    // A missing setting counts as 1, so the primary address comes first until a swap has been
    // saved.
    return engine::SettingsStore::Get().GetInt(kUsingGCFirstKey, 1) == 1;
}

void UpdateMgr::usingGCFirst(bool value) {
    engine::SettingsStore::Get().SetInt(kUsingGCFirstKey, value ? 1 : 0);
    SaveStore();
}

std::string UpdateMgr::GetHttpRequestETag(const std::string& request) {
    return engine::SettingsStore::Get().GetString(kEtagKeyPrefix + request, "");
}

void UpdateMgr::SetHttpRequestETag(const std::string& request, const std::string& tag) {
    engine::SettingsStore::Get().SetString(kEtagKeyPrefix + request, tag);
    SaveStore();
}

// The test address stands in for the primary when the switch is on and the address is set. With
// primary P, secondary S and the setting at 1, this gives P and OtherAddress gives S; with S
// empty, both give P. The result is empty just when neither side has an address.
std::string UpdateMgr::FirstAddress() const {
    const auto& a = GetServerAddresses();
    std::string primary = usingNoCDNTest && !a.test.empty() ? a.test : a.primary;
    std::string first = usingGCFirst() ? primary : a.secondary;
    std::string other = usingGCFirst() ? a.secondary : primary;
    return first.empty() ? other : first;
}

std::string UpdateMgr::OtherAddress() const {
    const auto& a = GetServerAddresses();
    std::string primary = usingNoCDNTest && !a.test.empty() ? a.test : a.primary;
    std::string first = usingGCFirst() ? primary : a.secondary;
    std::string other = usingGCFirst() ? a.secondary : primary;
    return other.empty() ? first : other;
}

// Attempts with a count of 0 or 1 go to the first address, those from 2 on to the other. The hash
// list and each bundle handle keep separate counts.
std::string UpdateMgr::AddressFor(int retryTimes) const {
    return retryTimes < 2 ? FirstAddress() : OtherAddress();
}

// Hash list -------------------------------------------------------------------------------------

const std::map<std::string, std::string>& UpdateMgr::GetABHashInfo() {
    if (!m_abHashInfo) {
        std::string stored = engine::SettingsStore::Get().GetString(kABHashInfoKey, "");
        if (!stored.empty() && !ParseABHashInfo(stored)) {
            // A cached copy of a server answer: one that no longer reads (or is far too large) is
            // dropped instead of being loaded again at every start; the next fetch replaces it.
            engine::SettingsStore::Get().DeleteKey(kABHashInfoKey);
            SaveStore();
        }
        // An empty table is put in place even when nothing was stored or parsed, so that lookups
        // do not go back to the settings store each time.
        if (!m_abHashInfo) m_abHashInfo.emplace();
    }
    return *m_abHashInfo;
}

// Returns a copy, which stays valid when a newly fetched list replaces the table.
std::optional<std::string> UpdateMgr::GetHashInfoOfAssetBundle(const std::string& bundle) {
    const auto& table = GetABHashInfo();
    auto it = table.find(bundle);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

// Each false return leaves m_abHashInfo as it was, so a bad answer from the server does not cost
// the hashes already known.
bool UpdateMgr::ParseABHashInfo(const std::string& text) {
    if (text.empty()) {
        engine::Log::Error(kChannel, "Result is Null!");
        return false;
    }
    // Tested before parsing, so an oversized text costs no parse. The stored copy passes through
    // here too, not just server answers.
    if (text.size() > kHashInfoMaxBytes) {
        engine::Log::Error(kChannel, "hash list of " + std::to_string(text.size()) +
                                         " bytes refused (limit " + std::to_string(kHashInfoMaxBytes) + ")");
        return false;
    }
    auto json = JsonHelper::ToObject(text);
    if (!json || !json->is_object()) {
        engine::Log::Error(kChannel, "JsonException");
        return false;
    }
    std::map<std::string, std::string> table;
    for (auto& [name, value] : json->items()) {
        // Only a well-formed hash names a version; a bundle without one is never downloaded.
        if (value.is_string() && engine::Hash128::Parse(value.get<std::string>()))
            table[name] = value.get<std::string>();
        else
            engine::Log::Error(kChannel, "malformed hash for bundle " + name + " in the hash list; ignored");
    }
    // The new table replaces the old one whole, so a bundle missing from the new list loses its
    // hash. A list with a good hash for "a" and a number for "b" gives a table of "a" alone and
    // still counts as parsed.
    m_abHashInfo = std::move(table);
    return true;
}

void UpdateMgr::SetABHashInfoStr(const std::string& text) {
    if (ParseABHashInfo(text)) {
        // The text is saved as received, malformed entries included; GetABHashInfo filters it
        // again through the same parse.
        engine::SettingsStore::Get().SetString(kABHashInfoKey, text);
        SaveStore();
    }
}

void UpdateMgr::UpdateABHashInfo() {
    if (m_hashInfoRequest) return; // the request in flight answers this one too
    // FirstAddress falls back to the second server, so an empty result means that neither is set.
    if (FirstAddress().empty()) {
        engine::Log::Info(kChannel, "no content server set; the hash list is not fetched");
        return;
    }
    StartRoutine(RequestHashInfo());
}

engine::Routine UpdateMgr::RequestHashInfo() {
    std::string url = AddressFor(abHashInfoRetryTimes) + kHashInfoPath;
    auto request = engine::HttpRequest::Get(url);
    request->SetTimeout(kHashInfoTimeout);
    request->SetMaxResponseBytes(kHashInfoMaxBytes);
    std::string etag = GetHttpRequestETag(kHashInfoRequestName);
    // Asks the server to send the list only if it differs from the one this tag belongs to.
    if (!etag.empty()) request->SetRequestHeader("If-None-Match", etag);
    // Cleared for the attempt and set again by a failure. An aborted request leaves it cleared and
    // so is not retried.
    abHashInfoNeedRetry = false;
    m_hashInfoRequest = request;
    request->Send();
    co_await engine::WaitDone(request);
    // Cleared before the result is examined, because DownloadBundle waits for as long as this
    // pointer is set. No wait follows below, so those routines go on with the new table already in
    // place.
    if (m_hashInfoRequest == request) m_hashInfoRequest = nullptr;
    if (request->GetResult() == engine::HttpRequest::Result::Aborted) co_return;

    if (!request->Succeeded()) {
        engine::Log::Error(kChannel, std::to_string(request->ResponseCode()) + " " + request->Error());
        abHashInfoNeedRetry = true;
        abHashInfoRetryTimes++;
        abHashInfoRetryCooldown = 0;
        co_return;
    }
    // Another successful code brings no new list, and the stored tag and table stay as they are.
    if (request->ResponseCode() == 200) {
        SetHttpRequestETag(kHashInfoRequestName, request->GetResponseHeader("ETag").value_or(""));
        SetABHashInfoStr(request->Body());
    }
    // A count above 1 means the other address answered: attempts 0 and 1 failed on the first,
    // attempt 2 went to the second. The swap is saved and also applies to bundle downloads, which
    // read the same setting.
    if (abHashInfoRetryTimes > 1) usingGCFirst(!usingGCFirst());
    // The run of failures is over: the next request starts on the (new) first address.
    abHashInfoRetryTimes = 0;
    abHashInfoRetryCooldown = 0;
}

// Bundle downloads ------------------------------------------------------------------------------

UpdateMgr::AssetBundleWebRequestPtr UpdateMgr::UpdateABBundle(const std::string& bundle) {
    if (auto it = m_abWebRequests.find(bundle); it != m_abWebRequests.end()) {
        // This joins a handle that is between retries as well. A background retry started by
        // OnReachable has a count of 0, which becomes 1 here, so its bundle is then kept for the
        // caller.
        m_abWebRequestCount[bundle]++;
        return it->second;
    }
    auto handle = std::make_shared<AssetBundleWebRequest>();
    handle->assetBundleName = bundle;
    if (!engine::BundleCache::IsValidName(bundle)) {
        engine::Log::Error(kChannel, "refused bundle name " + bundle);
        handle->failed = true;
        handle->isDone = true;
        return handle;
    }
    m_abWebRequests[bundle] = handle;
    m_abWebRequestCount[bundle] = 1;
    // This request takes over from the earlier failure, so OnReachable need not fetch the bundle
    // in the background as well.
    m_failedBundles.erase(bundle);
    StartDownload(handle);
    return handle;
}

void UpdateMgr::StartDownload(const AssetBundleWebRequestPtr& handle) {
    StartRoutine(DownloadBundle(handle));
}

void UpdateMgr::FinishHandle(const AssetBundleWebRequestPtr& handle) {
    handle->webRequest = nullptr;
    handle->isDone = true;
    auto it = m_abWebRequests.find(handle->assetBundleName);
    // A stopped handle may have been replaced by a newer one for the same bundle, whose entry and
    // count must stay.
    if (it != m_abWebRequests.end() && it->second == handle) {
        m_abWebRequests.erase(it);
        m_abWebRequestCount.erase(handle->assetBundleName);
    }
}

// One run is one attempt; a retry is a new run on the same handle. The handle is passed by value,
// so it outlives its map entry while the routine waits.
engine::Routine UpdateMgr::DownloadBundle(AssetBundleWebRequestPtr handle) {
    const std::string name = handle->assetBundleName;
    // A hash list on its way (the city task asks for one at every start, then prefetches at once)
    // is waited for, so that a bundle new in it is checked against it rather than refused.
    while (m_hashInfoRequest && !handle->isDone)
        co_await engine::NextFrame();
    std::string hashText = GetHashInfoOfAssetBundle(name).value_or("");
    auto parsedHash = engine::Hash128::Parse(hashText);
    // Ends the handle without a retry and without an entry in m_failedBundles, since a new attempt
    // would find the same table until a list arrives. The next caller starts over.
    if (!parsedHash || parsedHash->IsZero()) {
        // Nothing to check a download against: the program's own copy is used.
        engine::Log::Error(kChannel, "no valid hash for bundle " + name + "; it is not downloaded");
        handle->failed = true;
        FinishHandle(handle);
        co_return;
    }
    const engine::Hash128 hash = *parsedHash;

    // The cache answers from its copy of that version without the network.
    if (auto cached = engine::BundleCache::Open(name, hash)) {
        handle->assetBundle = cached;
        handle->hashCode = hashText;
        FinishHandle(handle);
        co_return;
    }

    std::string base = AddressFor(handle->retryTimes);
    // Below the limit the handle stays registered with no webRequest and a count above 0, which is
    // the state OnUpdate looks for. The first attempt is not a retry: with a limit of 3, the
    // fourth failure gives up.
    auto fail = [&](const std::string& why) {
        engine::Log::Error(kChannel, why);
        handle->webRequest = nullptr;
        handle->retryTimes++;
        handle->retryCooldown = 0;
        if (handle->retryTimes > kMaxRetryTimes) {
            // Every attempt failed: the waiters get their answer; the network's return tries again.
            engine::Log::Error(kChannel, "bundle " + name + " could not be downloaded");
            handle->failed = true;
            m_failedBundles.insert(name);
            FinishHandle(handle);
        }
    };
    // Tested after the cache lookup, so cached bundles are served even with no server configured.
    if (base.empty()) {
        engine::Log::Info(kChannel, "no content server set; bundle " + name + " is not available");
        handle->failed = true;
        FinishHandle(handle);
        co_return;
    }

    auto request = engine::HttpRequest::Get(base + kBundleFolderPath + name);
    request->SetTimeout(kBundleTimeout);
    request->SetMaxResponseBytes(kBundleMaxBytes);
    handle->webRequest = request;
    request->Send();
    co_await engine::WaitDone(request);
    // A second test besides isDone: another run on the same handle may have put its own request
    // in, and then that run finishes the handle.
    if (handle->isDone || handle->webRequest != request) co_return; // stopped meanwhile

    if (!request->Succeeded()) {
        fail(std::to_string(request->ResponseCode()) + " " + request->Error());
        co_return;
    }
    std::string bytes = request->TakeBody();
    // Bytes the cache refuses count as a failed attempt, like a network error, so a later retry
    // may take them from the other server.
    if (!engine::BundleCache::Store(name, hash, bytes)) {
        fail("bundle " + name + " does not match its hash; discarded");
        co_return;
    }
    std::shared_ptr<engine::Bundle> bundle = engine::BundleCache::Open(name, hash);
    if (!bundle) {
        fail("downloaded bundle " + name + " cannot be opened");
        co_return;
    }
    handle->assetBundle = bundle;
    handle->hashCode = hashText;
    // Read before FinishHandle, which erases the count.
    bool wanted = m_abWebRequestCount.count(name) && m_abWebRequestCount[name] > 0;
    FinishHandle(handle);
    if (!wanted) {
        // A background retry that nobody waits for: the cache keeps the copy, the bundle closes.
        handle->assetBundle = nullptr;
        // The handle's pointer was cleared first, so its destructor does not drop the same holder
        // a second time.
        bundle->Unload(false);
    }
}

void UpdateMgr::StopUpdateABBundle(const std::string& bundle) {
    auto it = m_abWebRequests.find(bundle);
    auto count = m_abWebRequestCount.find(bundle);
    // A count of 0 marks a background retry: no caller is there to leave, so the download runs on.
    if (it == m_abWebRequests.end() || count == m_abWebRequestCount.end() || count->second <= 0) return;
    if (--count->second > 0) return;
    auto handle = it->second;
    m_abWebRequests.erase(it);
    m_abWebRequestCount.erase(count);
    handle->Abort();
}

bool UpdateMgr::GetAssetBundleIsLoading(const std::string& bundle) const {
    return m_abWebRequests.count(bundle) != 0;
}

float UpdateMgr::GetAssetBundleLoadingProgress(const std::string& bundle) const {
    auto it = m_abWebRequests.find(bundle);
    return it == m_abWebRequests.end() ? 0.f : it->second->progress();
}

// Gives 0 both for an unknown bundle and for a background retry; GetAssetBundleIsLoading tells the
// two apart.
int UpdateMgr::PendingCount(const std::string& bundle) const {
    auto it = m_abWebRequestCount.find(bundle);
    return it == m_abWebRequestCount.end() ? 0 : it->second;
}

// Frames ----------------------------------------------------------------------------------------

void UpdateMgr::OnStart() {
    // Takes the starting state as the baseline, so the first check in OnUpdate does not mistake it
    // for a change.
    m_oldNetworkReachablity = engine::Http::Reachability();
}

void UpdateMgr::OnUpdate() {
    float dt = static_cast<float>(engine::Time::DeltaTime());
    // The timer is not set back here: it delays the first pass, and from then on the block runs
    // each frame while the cooldowns do the spacing.
    if (m_retryTimer < kRetryUpdateInterval) m_retryTimer += dt;
    if (m_retryTimer >= kRetryUpdateInterval) {
        if (abHashInfoNeedRetry && abHashInfoRetryTimes <= kMaxRetryTimes && !m_hashInfoRequest) {
            abHashInfoRetryCooldown += dt;
            if (abHashInfoRetryCooldown >= kHashInfoRetryCooldown) UpdateABHashInfo();
        }
        std::vector<AssetBundleWebRequestPtr> due;
        for (auto& [name, handle] : m_abWebRequests) {
            // Skips handles with a request in flight, those that used up their attempts, and those
            // with a count of 0, whose first attempt is still under way.
            if (handle->webRequest || handle->retryTimes > kMaxRetryTimes || handle->retryTimes == 0)
                continue;
            handle->retryCooldown += dt;
            if (handle->retryCooldown >= kBundleRetryCooldown) {
                handle->retryCooldown = 0;
                due.push_back(handle);
            }
        }
        // Started after the loop, because a download that ends early erases its entry from the map
        // being walked.
        for (auto& handle : due)
            StartDownload(handle);
    }

    m_networkReachablityTimer += dt;
    if (m_networkReachablityTimer >= kNetworkReachablityUpdateInterval) {
        m_networkReachablityTimer = 0;
        auto now = engine::Http::Reachability();
        if (now != m_oldNetworkReachablity) {
            m_oldNetworkReachablity = now;
            // Losing the network is just recorded. A change from one reachable kind to another
            // also counts as a return.
            if (now != engine::NetworkReachability::NotReachable) OnReachable();
        }
    }
}

void UpdateMgr::OnReachable() {
    if (abHashInfoNeedRetry) {
        // Back to 0, so the fetch starts on the first address and has its full number of retries
        // again.
        abHashInfoRetryTimes = 0;
        abHashInfoRetryCooldown = 0;
        UpdateABHashInfo();
    }
    std::vector<AssetBundleWebRequestPtr> restart;
    for (auto& [name, handle] : m_abWebRequests)
        if (!handle->webRequest) restart.push_back(handle);
    // Includes handles waiting out a cooldown; they start at once, with their attempts counted
    // afresh.
    for (auto& handle : restart) {
        handle->retryTimes = 0;
        handle->retryCooldown = 0;
        StartDownload(handle);
    }
    // Bundles that gave up are fetched again in the background, to be in the cache when next asked.
    auto failed = std::move(m_failedBundles);
    // The names were moved out because UpdateABBundle erases from m_failedBundles while the loop
    // below runs; a moved-from set still has to be cleared.
    m_failedBundles.clear();
    for (const std::string& name : failed) {
        if (m_abWebRequests.count(name)) continue;
        UpdateABBundle(name);
        // UpdateABBundle counted one caller, but nobody holds this handle. With 0, DownloadBundle
        // closes the bundle once it is in the cache, unless a real caller has joined by then.
        m_abWebRequestCount[name] = 0;
    }
}

} // namespace Jv
