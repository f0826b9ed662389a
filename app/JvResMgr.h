#pragma once
// The bundle manager of the cities and their themes: opens a bundle from the streaming-assets
// folder when the file is there, else has the content updater download it; loads assets
// synchronously or through wait handles that several callers share, and remembers for each bundle
// where its usable copy came from.
#include "engine/Bundle.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"

#include <map>
#include <memory>
#include <string>

namespace Jv {

class ResMgr : public Kestrel::TMonoSingleton<ResMgr> {
public:
    static constexpr Kestrel::TMonoSingletonAttribute kSingletonAttribute{"ResMgr"};
    static constexpr const char* kABCacheInfoLocal = "ABCacheInfoLocal";
    static constexpr const char* kCacheInfoKeyPrefix = "Jv.ResMgr.ABCacheInfo.";

    // A shared asset load; pending until its routine ends or its last caller stops it.
    class ResLoadRequest : public engine::AsyncOperation {
    public:
        bool IsDone() const override { return isDone; }
        // One caller less (this handle's bundle and asset); the last one stops the load.
        void Abort();

        engine::AssetPtr asset;
        std::string abName;
        std::string assetName;
        bool isDone = false;

    private:
        friend class ResMgr;
        bool m_waitsForDownload = false; // registered as a caller of the content updater
    };

    // A shared request to make a bundle available in the cache without holding it open.
    class ABLoadRequest : public engine::AsyncOperation {
    public:
        bool IsDone() const override { return isDone; }
        void Abort();

        std::string abName;
        bool abIsLoaded = false;
        bool isDone = false;

    private:
        friend class ResMgr;
        bool m_waitsForDownload = false;
    };
    using ResLoadRequestPtr = std::shared_ptr<ResLoadRequest>;
    using ABLoadRequestPtr = std::shared_ptr<ABLoadRequest>;

    // Synchronous, local files only: the asset of that kind from the held bundle, else from the
    // bundle file in the streaming-assets folder (then held).
    engine::AssetPtr LoadAsset(const std::string& bundle, const std::string& asset, engine::AssetKind kind);
    engine::AssetPtr LoadAsset(const std::string& bundle, const std::string& asset); // any kind
    void PreloadAssetBundle(const std::string& bundle);
    // Unloads a held bundle together with every asset loaded from it, and forgets it.
    void UnloadAssetBundle(const std::string& bundle);
    ResLoadRequestPtr LoadAssetAsync(const std::string& bundle, const std::string& asset);
    ABLoadRequestPtr CacheAssetBundleFromWeb(const std::string& bundle);
    bool GetAssetBunloadIsCached(const std::string& bundle);
    static std::string GetAbCacheInfo(const std::string& bundle);
    static void SetABCacheInfo(const std::string& bundle, const std::string& info);
    void StopLoadAssetAsync(const std::string& bundle, const std::string& asset);
    void StopLoadABAsync(const std::string& bundle);

    bool IsHeld(const std::string& bundle) const { return assetBundles.count(bundle) != 0; }
    int PendingAssetLoads(const std::string& bundle, const std::string& asset) const;
    int PendingBundleRequests(const std::string& bundle) const;

    void OnDestroy() override;

    // Bundles held open by the manager (one holder each).
    std::map<std::string, std::shared_ptr<engine::Bundle>> assetBundles;

private:
    std::shared_ptr<engine::Bundle> Held(const std::string& bundle) const;
    // Takes over one holder of bundle (or drops it when another copy is held already).
    std::shared_ptr<engine::Bundle> Hold(const std::string& bundle, std::shared_ptr<engine::Bundle> opened);
    std::string LocalPath(const std::string& bundle) const;
    engine::Routine LoadRoutine(ResLoadRequestPtr request);
    engine::Routine CacheRoutine(ABLoadRequestPtr request);
    void FinishLoad(const ResLoadRequestPtr& request);
    void FinishCache(const ABLoadRequestPtr& request);

    std::map<std::string, ResLoadRequestPtr> m_resLoadReuqests;
    std::map<std::string, int> m_resLoadReuqestCount;
    std::map<std::string, ABLoadRequestPtr> m_abLoadReuqests;
    std::map<std::string, int> m_abLoadReuqestCount;
};

} // namespace Jv
