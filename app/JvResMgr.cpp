/*
 * Serves assets from bundles and keeps the bundles it opened in assetBundles, where Held looks
 * before a file is opened. The synchronous loads stop at the local file; LoadRoutine and
 * CacheRoutine try that file first, then wait on a download from UpdateMgr. Callers wanting the
 * same thing share one request, kept in a map beside a count of callers, and a stop takes effect
 * when that count reaches zero. Finishing or stopping a request removes its entry, so a later call
 * starts afresh. Where a copy came from goes to the settings store as the local mark or the
 * downloaded hash.
 */
#include "app/JvResMgr.h"

#include "app/JvUpdateMgr.h"
#include "engine/BundleCache.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace Jv {

namespace {
constexpr const char* kChannel = "content";

std::string Key(const std::string& bundle, const std::string& asset) {
    return bundle + "_" + asset;
}

// Runs before a name is joined to a path or passed to the updater. The asynchronous methods answer
// a refused name with a request that is already done, so a waiting caller is not left hanging.
bool CheckName(const std::string& bundle) {
    if (engine::BundleCache::IsValidName(bundle)) return true;
    engine::Log::Error(kChannel, "refused bundle name " + bundle);
    return false;
}
} // namespace

void ResMgr::ResLoadRequest::Abort() {
    if (isDone) return; // finished or stopped: nothing of its own is left to stop
    // Goes through the manager because others may share this handle: with two callers, the first
    // Abort lowers the count to 1 and the load runs on. Without a manager there is no count, so
    // the handle is simply marked done.
    if (auto* mgr = ResMgr::Peek())
        mgr->StopLoadAssetAsync(abName, assetName);
    else
        isDone = true;
}

void ResMgr::ABLoadRequest::Abort() {
    if (isDone) return;
    if (auto* mgr = ResMgr::Peek())
        mgr->StopLoadABAsync(abName);
    else
        isDone = true;
}

std::string ResMgr::LocalPath(const std::string& bundle) const {
    return engine::Files::Join(engine::Files::StreamingAssetsDir(), bundle);
}

std::shared_ptr<engine::Bundle> ResMgr::Held(const std::string& bundle) const {
    auto it = assetBundles.find(bundle);
    return it == assetBundles.end() ? nullptr : it->second;
}

// Callers must go on with the returned bundle, not with the one they passed in, whose holder may
// just have been dropped. A null argument returns the held copy if there is one.
std::shared_ptr<engine::Bundle> ResMgr::Hold(const std::string& bundle,
                                             std::shared_ptr<engine::Bundle> opened) {
    // Looked up again although the callers have done so: a routine may have waited in between
    // while another load filled the entry.
    if (auto held = Held(bundle)) {
        if (opened) opened->Unload(false); // the manager holds its copy already
        return held;
    }
    if (!opened) return nullptr;
    assetBundles[bundle] = opened;
    return opened;
}

// A bundle with no record gives an empty text, which GetAssetBunloadIsCached takes as not cached.
std::string ResMgr::GetAbCacheInfo(const std::string& bundle) {
    return engine::SettingsStore::Get().GetString(kCacheInfoKeyPrefix + bundle, "");
}

void ResMgr::SetABCacheInfo(const std::string& bundle, const std::string& info) {
    auto& store = engine::SettingsStore::Get();
    store.SetString(kCacheInfoKeyPrefix + bundle, info);
    if (!store.Save()) engine::Log::Error(kChannel, "settings store save failed");
}

// Synchronous loads -----------------------------------------------------------------------------

engine::AssetPtr ResMgr::LoadAsset(const std::string& bundle, const std::string& asset,
                                   engine::AssetKind kind) {
    if (!CheckName(bundle)) return nullptr;
    auto held = Held(bundle);
    // The bundle stays held after the asset is taken, so the next load from it opens no file. This
    // path writes no cache info.
    if (!held) held = Hold(bundle, engine::Bundle::LoadFromFile(LocalPath(bundle)));
    return held ? held->LoadAsset(asset, kind) : nullptr;
}

engine::AssetPtr ResMgr::LoadAsset(const std::string& bundle, const std::string& asset) {
    if (!CheckName(bundle)) return nullptr;
    auto held = Held(bundle);
    if (!held) held = Hold(bundle, engine::Bundle::LoadFromFile(LocalPath(bundle)));
    return held ? held->LoadAsset(asset) : nullptr;
}

void ResMgr::PreloadAssetBundle(const std::string& bundle) {
    if (!CheckName(bundle) || Held(bundle)) return;
    Hold(bundle, engine::Bundle::LoadFromFile(LocalPath(bundle)));
}

void ResMgr::UnloadAssetBundle(const std::string& bundle) {
    auto it = assetBundles.find(bundle);
    if (it == assetBundles.end()) return;
    // The local pointer keeps the bundle alive past the erase. The entry goes first, so Held no
    // longer finds a bundle that is being unloaded.
    auto held = it->second;
    assetBundles.erase(it);
    held->Unload(true);
}

void ResMgr::OnDestroy() {
    auto held = std::move(assetBundles);
    // A moved-from map has unspecified content; clearing it makes sure that Held finds nothing
    // while the bundles are unloaded.
    assetBundles.clear();
    for (auto& [name, bundle] : held)
        bundle->Unload(true);
}

// Asset loads -----------------------------------------------------------------------------------

ResMgr::ResLoadRequestPtr ResMgr::LoadAssetAsync(const std::string& bundle, const std::string& asset) {
    std::string key = Key(bundle, asset);
    if (auto it = m_resLoadReuqests.find(key); it != m_resLoadReuqests.end()) {
        // A second call for the same pair raises the count from 1 to 2 and shares the handle, so
        // it takes two stops to end the load.
        m_resLoadReuqestCount[key]++;
        return it->second;
    }
    auto request = std::make_shared<ResLoadRequest>();
    request->abName = bundle;
    request->assetName = asset;
    if (!CheckName(bundle)) {
        request->isDone = true;
        return request;
    }
    // Registered before the routine starts, so that FinishLoad finds the entry however early it
    // runs.
    m_resLoadReuqests[key] = request;
    m_resLoadReuqestCount[key] = 1;
    StartRoutine(LoadRoutine(request));
    return request;
}

// The count goes with the entry whatever its value: an ended load needs no more stops, and a late
// Abort returns at its isDone test.
void ResMgr::FinishLoad(const ResLoadRequestPtr& request) {
    request->isDone = true;
    std::string key = Key(request->abName, request->assetName);
    // A request stopped earlier may have been replaced by a newer one under the same key.
    if (auto it = m_resLoadReuqests.find(key); it != m_resLoadReuqests.end() && it->second == request) {
        m_resLoadReuqests.erase(it);
        m_resLoadReuqestCount.erase(key);
    }
}

// The request is passed by value, so the routine keeps it alive across its waits after the map and
// the callers let go. If no source yields the bundle, the request still finishes, with a null
// asset.
engine::Routine ResMgr::LoadRoutine(ResLoadRequestPtr request) {
    const std::string bundleName = request->abName;
    auto bundle = Held(bundleName);
    if (!bundle) {
        auto open = engine::Bundle::LoadFromFileAsync(LocalPath(bundleName));
        co_await engine::WaitDone(open);
        if (auto opened = open->GetBundle()) {
            bundle = Hold(bundleName, opened);
            SetABCacheInfo(bundleName, kABCacheInfoLocal);
        } else if (auto held = Held(bundleName)) {
            bundle = held;
        } else {
            if (request->isDone) co_return; // stopped by its callers: no download for nobody
            auto download = UpdateMgr::S()->UpdateABBundle(bundleName);
            // Tells StopLoadAssetAsync that this request counts as one caller of the updater and
            // must give that count back. Cleared once the wait ends, since the updater's entry is
            // gone by then.
            request->m_waitsForDownload = true;
            co_await engine::WaitDone(download);
            request->m_waitsForDownload = false;
            if (download->assetBundle) {
                bundle = Held(bundleName);
                // The download handle drops its holder when destroyed, so a bundle kept here needs
                // one more. If another load already put a copy in assetBundles, none is added.
                if (!bundle) {
                    download->assetBundle->AddHolder(); // the manager's own holder
                    bundle = Hold(bundleName, download->assetBundle);
                }
                if (!download->hashCode.empty()) SetABCacheInfo(bundleName, download->hashCode);
            } else {
                bundle = Held(bundleName);
            }
        }
    }
    if (bundle) {
        auto kind = bundle->KindOf(request->assetName);
        // Without a kind there is nothing to load, and the request finishes with a null asset
        // instead of staying pending.
        if (kind) {
            auto load = bundle->LoadAssetAsync(request->assetName, *kind);
            co_await engine::WaitDone(load);
            request->asset = load->GetAsset();
        }
    }
    FinishLoad(request);
}

void ResMgr::StopLoadAssetAsync(const std::string& bundle, const std::string& asset) {
    std::string key = Key(bundle, asset);
    auto it = m_resLoadReuqests.find(key);
    auto count = m_resLoadReuqestCount.find(key);
    if (it == m_resLoadReuqests.end() || count == m_resLoadReuqestCount.end()) return;
    if (--count->second > 0) return;
    // This copy keeps the handle alive after its map entry is erased; its fields are still set
    // below.
    auto request = it->second;
    m_resLoadReuqests.erase(it);
    m_resLoadReuqestCount.erase(count);
    if (request->m_waitsForDownload) {
        request->m_waitsForDownload = false;
        if (auto* updater = UpdateMgr::Peek()) updater->StopUpdateABBundle(bundle);
    }
    request->asset = nullptr;
    request->isDone = true;
}

int ResMgr::PendingAssetLoads(const std::string& bundle, const std::string& asset) const {
    auto it = m_resLoadReuqestCount.find(Key(bundle, asset));
    return it == m_resLoadReuqestCount.end() ? 0 : it->second;
}

// Cache requests --------------------------------------------------------------------------------

bool ResMgr::GetAssetBunloadIsCached(const std::string& bundle) {
    // The local mark counts without a look at the hash list. A stored hash h1 counts while the
    // list says h1; once the list says h2, or drops the bundle, the answer is false and
    // CacheAssetBundleFromWeb goes on to request it.
    std::string info = GetAbCacheInfo(bundle);
    if (info == kABCacheInfoLocal) return true;
    if (info.empty()) return false;
    auto hash = UpdateMgr::S()->GetHashInfoOfAssetBundle(bundle);
    return hash && *hash == info;
}

ResMgr::ABLoadRequestPtr ResMgr::CacheAssetBundleFromWeb(const std::string& bundle) {
    auto request = std::make_shared<ABLoadRequest>();
    request->abName = bundle;
    if (!CheckName(bundle)) {
        request->isDone = true;
        return request;
    }
    if (GetAssetBunloadIsCached(bundle)) {
        request->abIsLoaded = true;
        request->isDone = true;
        return request;
    }
    if (auto it = m_abLoadReuqests.find(bundle); it != m_abLoadReuqests.end()) {
        m_abLoadReuqestCount[bundle]++;
        return it->second;
    }
    // An open bundle needs no request even when no cache info was written for it, as after a
    // synchronous load.
    if (Held(bundle)) {
        request->abIsLoaded = true;
        request->isDone = true;
        return request;
    }
    m_abLoadReuqests[bundle] = request;
    m_abLoadReuqestCount[bundle] = 1;
    StartRoutine(CacheRoutine(request));
    return request;
}

void ResMgr::FinishCache(const ABLoadRequestPtr& request) {
    request->isDone = true;
    if (auto it = m_abLoadReuqests.find(request->abName);
        it != m_abLoadReuqests.end() && it->second == request) {
        m_abLoadReuqests.erase(it);
        m_abLoadReuqestCount.erase(request->abName);
    }
}

engine::Routine ResMgr::CacheRoutine(ABLoadRequestPtr request) {
    const std::string bundleName = request->abName;
    auto open = engine::Bundle::LoadFromFileAsync(LocalPath(bundleName));
    co_await engine::WaitDone(open);
    if (auto opened = open->GetBundle()) {
        // Only its availability was wanted: drop this holder (the manager's own stays).
        opened->Unload(true);
        request->abIsLoaded = true;
        FinishCache(request);
        SetABCacheInfo(bundleName, kABCacheInfoLocal);
        co_return;
    }
    // Opening the file may fail while another load has the bundle held; that counts as available
    // too.
    if (Held(bundleName)) {
        request->abIsLoaded = true;
        FinishCache(request);
        co_return;
    }
    if (request->isDone) co_return; // stopped by its callers
    auto download = UpdateMgr::S()->UpdateABBundle(bundleName);
    request->m_waitsForDownload = true;
    co_await engine::WaitDone(download);
    request->m_waitsForDownload = false;
    // The download's own holder goes with its handle; the bundle cache keeps the file.
    request->abIsLoaded = download->assetBundle != nullptr;
    // Recorded only with a bundle in hand, so a failed download leaves the former cache info
    // standing.
    if (download->assetBundle && !download->hashCode.empty()) SetABCacheInfo(bundleName, download->hashCode);
    FinishCache(request);
}

void ResMgr::StopLoadABAsync(const std::string& bundle) {
    auto it = m_abLoadReuqests.find(bundle);
    auto count = m_abLoadReuqestCount.find(bundle);
    if (it == m_abLoadReuqests.end() || count == m_abLoadReuqestCount.end()) return;
    if (--count->second > 0) return;
    auto request = it->second;
    m_abLoadReuqests.erase(it);
    m_abLoadReuqestCount.erase(count);
    if (request->m_waitsForDownload) {
        request->m_waitsForDownload = false;
        if (auto* updater = UpdateMgr::Peek()) updater->StopUpdateABBundle(bundle);
    }
    // A stopped request is done but not loaded, so a waiter has to read both flags.
    request->abIsLoaded = false;
    request->isDone = true;
}

int ResMgr::PendingBundleRequests(const std::string& bundle) const {
    auto it = m_abLoadReuqestCount.find(bundle);
    return it == m_abLoadReuqestCount.end() ? 0 : it->second;
}

} // namespace Jv
