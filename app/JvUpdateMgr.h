#pragma once
// The content updater: fetches the content server's hash list (bundle name -> version hash) and
// downloads bundles by name into the bundle cache, from a primary and a secondary server, with
// retries on timers and a restart when the network becomes reachable again.
//
// The server addresses are settings, empty by default; with none set nothing is fetched and every
// bundle must come from the streaming-assets folder. They are read from the file
// "content-servers.json" of the data folder ({"primary": "https://...", "secondary": ..., "test": ...})
// unless set in code.
#include "engine/Bundle.h"
#include "engine/Http.h"
#include "framework/Singleton.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace Jv {

class UpdateMgr : public Kestrel::TMonoSingleton<UpdateMgr> {
public:
    static constexpr Kestrel::TMonoSingletonAttribute kSingletonAttribute{"UpdateMgr"};

    static constexpr const char* kHashInfoPath = "k7r/palisade/abs/Android/hashs.json";
    static constexpr const char* kBundleFolderPath = "k7r/palisade/abs/Android/";
    static constexpr const char* kHashInfoRequestName = "hashs.json";
    static constexpr const char* kABHashInfoKey = "ABHashInfo";
    static constexpr const char* kEtagKeyPrefix = "HttpRequestEtag";
    static constexpr const char* kUsingGCFirstKey = "CityUpdateMgr_UsingGCFirst";
    static constexpr float kNetworkReachablityUpdateInterval = 10;
    static constexpr float kRetryUpdateInterval = 1;
    static constexpr double kHashInfoTimeout = 60;
    static constexpr double kBundleTimeout = 180;
    static constexpr float kHashInfoRetryCooldown = 5;
    static constexpr float kBundleRetryCooldown = 30;
    static constexpr int kMaxRetryTimes = 3; // retries after the first attempt
    // The largest answer of each kind taken from a content server: the hash list names a few
    // dozen bundles (a few kilobytes); a bundle is a zip of tables, pictures and sounds.
    static constexpr size_t kHashInfoMaxBytes = size_t(64) << 10;
    static constexpr size_t kBundleMaxBytes = size_t(64) << 20;

    // The wait handle of one bundle download, shared by its callers.
    class AssetBundleWebRequest : public engine::AsyncOperation {
    public:
        ~AssetBundleWebRequest() override;
        bool IsDone() const override { return isDone; }
        float Progress() const override { return progress(); }
        // Download progress of the request in flight, 0 between attempts.
        float progress() const;
        // Aborts the request in flight; the handle is done with no bundle.
        void Abort();

        std::string assetBundleName;
        std::string hashCode; // the hash used by the download that succeeded; empty without one
        std::shared_ptr<engine::Bundle> assetBundle; // one holder, released with the handle
        std::shared_ptr<engine::HttpRequest> webRequest;
        int retryTimes = 0;
        float retryCooldown = 0;
        bool isDone = false;
        bool failed = false; // every attempt failed: done with no bundle
    };
    using AssetBundleWebRequestPtr = std::shared_ptr<AssetBundleWebRequest>;

    struct ServerAddresses {
        std::string primary;
        std::string secondary;
        std::string test; // replaces the primary while usingNoCDNTest is set
    };
    static void SetServerAddresses(const ServerAddresses& addresses);
    static const ServerAddresses& GetServerAddresses();
    // Forgets addresses set in code, so the settings file is read again (tests).
    static void ResetServerAddresses();

    // Set by the city task when the native test switch "ServerWithoutCDN" is on.
    bool usingNoCDNTest = false;

    // Starts a hash-list request (nothing while one is in flight or no server is set).
    void UpdateABHashInfo();
    // The shared download handle of the bundle.
    AssetBundleWebRequestPtr UpdateABBundle(const std::string& bundle);
    // One caller less; the last one stops the download.
    void StopUpdateABBundle(const std::string& bundle);
    bool GetAssetBundleIsLoading(const std::string& bundle) const;
    float GetAssetBundleLoadingProgress(const std::string& bundle) const;
    // The bundle's hash text in the list, if any.
    std::optional<std::string> GetHashInfoOfAssetBundle(const std::string& bundle);
    const std::map<std::string, std::string>& GetABHashInfo();

    bool usingGCFirst() const;
    void usingGCFirst(bool value);
    static std::string GetHttpRequestETag(const std::string& request);
    static void SetHttpRequestETag(const std::string& request, const std::string& tag);

    void SetABHashInfoStr(const std::string& text);
    bool ParseABHashInfo(const std::string& text);

    void OnStart() override;
    void OnUpdate() override;

    // State, readable by tests and the debug overlay.
    bool abHashInfoNeedRetry = false;
    int abHashInfoRetryTimes = 0;
    float abHashInfoRetryCooldown = 0;
    bool IsHashInfoRequestRunning() const { return m_hashInfoRequest != nullptr; }
    int PendingCount(const std::string& bundle) const;
    // Bundles whose every attempt failed, tried again when the network becomes reachable.
    const std::set<std::string>& FailedBundles() const { return m_failedBundles; }

private:
    engine::Routine RequestHashInfo();
    engine::Routine DownloadBundle(AssetBundleWebRequestPtr handle);
    std::string FirstAddress() const;
    std::string OtherAddress() const;
    std::string AddressFor(int retryTimes) const;
    void StartDownload(const AssetBundleWebRequestPtr& handle);
    void FinishHandle(const AssetBundleWebRequestPtr& handle);
    void OnReachable();

    std::optional<std::map<std::string, std::string>> m_abHashInfo;
    std::map<std::string, AssetBundleWebRequestPtr> m_abWebRequests;
    std::map<std::string, int> m_abWebRequestCount;
    std::set<std::string> m_failedBundles;
    std::shared_ptr<engine::HttpRequest> m_hashInfoRequest;
    engine::NetworkReachability m_oldNetworkReachablity = engine::NetworkReachability::NotReachable;
    float m_networkReachablityTimer = 0;
    float m_retryTimer = 0;
};

} // namespace Jv
