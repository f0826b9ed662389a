#pragma once
// The cloud backup task ("Backup", id 15, the one count-down task): the player's settings-store
// snapshot uploaded to the cloud account linked to the social login, downloaded, summarised as
// coins and rank for the confirmation dialogs and restored; the device-id backup (switched off:
// only the caching of the attribution device id runs); and the account lifecycle: the account
// status, the deletion with its grace period and the cancelling of a deletion.
//
// Every pending result is a slot that a new request replaces. The native replies carry no request
// number, but each reply stream (authorisation, push, pull, status, delete, cancel) answers its
// requests in order, so each request takes a ticket in its stream: a reply answers the request
// that sent it, and a reply to a replaced or cancelled request calls nobody.
#include "framework/JsonHelper.h"
#include "framework/PlayerPrefsMgr.h"
#include "meta/BasicTaskCreator.h"
#include "native/MvCloud_V2.h"
#include "native/MvFacebook.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TaskBackup : public BasicTaskCreator<TaskBackup> {
public:
    TaskBackup() {
        Identity(Kestrel::eTaskID::TaskBackup, "Backup", 1);
        isCountDown = true;
    }
    ~TaskBackup() override;

    enum class AccountStatusEnum : int { Initvalue = -1, Normal = 0, Deleted = 1, Deleting = 2 };
    struct DataSummary {
        int rank = 0; // the player's level
        int coins = 0;
    };
    using FBCallback = std::function<void(bool success)>;
    using ResultCallback = FBCallback;
    using AccountStatusCallback = std::function<void(int status)>;

    // The settings-store key of the deletion stamp: the Unix second at which a pending deletion
    // takes effect (a float, never backed up).
    static constexpr const char* kDeleteTimeStampKey = "CloudAccount_DeleteTimeStamp";
    // The newest data version a downloaded backup may have.
    static constexpr const char* kDataVersion = "4.0.0";
    static constexpr const char* kLastVersionKey = "Public_Task_LastVersion";
    // Grace period of a deletion: 30 days, 300 s in the debug mode.
    static inline int del_timeStamp = 2592000;

    bool bDeviceBackup = false; // nothing sets it: the device-backup upload and download stay off
    int AccountStatus = static_cast<int>(AccountStatusEnum::Initvalue);

    // ---- task hooks
    void OnVersionUpgrade(const std::string& oldVersion) override;
    void OnAccept() override;
    void OnStart() override;
    void OnUpdateTime() override;

    // ---- social login, upload, download, restore
    // Logged in to the social login with a valid token.
    bool GetFBIsLogin() const;
    void FbLogin(FBCallback callback);
    // The warning term of a failed social login: "FBLoginError" ("try again"), or "NoSocialLogin"
    // where the device has no social login at all, so that trying again can never help.
    static const char* LoginFailureTerm();
    void CancelFBLogin();
    void FBUpload(FBCallback callback);
    void CancelFBUpload();
    void FBDownload(FBCallback callback);
    void CancelFBDownload();
    const std::optional<JsonData>& FbCloudJsonData() const { return m_fbCloudJsonData; }
    // Coins and rank of the downloaded backup; none without a usable one (no coins or experience,
    // or a data version newer than this game's).
    std::optional<DataSummary> GetFBCloudData() const;
    DataSummary GetLocalData() const;
    // Restores the downloaded backup and restarts the game; a backup that does not pass the
    // check changes nothing. True when it was restored.
    bool FBRecover();
    // The device-id step after a rewarding moment.
    void BackupWithDeviceID();
    std::string cachedDeviceId() const;
    int backupRequests() const { return m_nBackupRequests; }

    // ---- account lifecycle
    void CloudAuth(FBCallback callback);
    void GetFBLoginAccountStatus(const AccountStatusCallback& callback) const {
        if (callback) callback(AccountStatus);
    }
    // The status for the start-up account check.
    void GetAccountStatusInfo(AccountStatusCallback callback);
    void onDeleteAccount(AccountStatusCallback callback);
    void onCancelDeleteAccount(AccountStatusCallback callback);
    // Forgets the pending authorisation and the start-up status callback.
    void CancelAccountData();
    // The debug cloud (300 s grace period) only with the test switch "MvCloudDebug" as well.
    static void MvCloudDebug(bool isDebug);
    double deleteDelaySeconds() const { return del_timeStamp; }

    // The status rule of every cloud account reply: an error code, -1 without a status block, else
    // the status, with the deletion stamp kept or removed as the status says.
    static int AccountStatusJsonData(const JsonData* reply);
    // Versions as numbers: "a.b.c" is a*10000 + b*100 + c; other than three parts gives 0; none
    // when a part is not a whole number.
    static std::optional<int> VersionNumber(const JsonData& version);
    // The keys a restore never touches: the saved game, consent, the deletion stamp, the records
    // of paid orders and rewards already paid, and the other values that belong to this device.
    static const std::vector<std::string>& DeviceOnlyKeys();
    // How a snapshot is restored: the device-only keys stay; the snapshot must register and hold
    // what the confirmation shows of it (coins, experience and the data version); every int comes
    // back within the bounds its reads keep (PlayerStorageMgr::BoundStoredInt).
    static PlayerPrefsMgr::RestoreRules RestoreRules();

    // After a restore: the analytics switch follows the backup's "NeedSendTaData" (each change
    // toasted under the test switch "TATest"), the analytics event account_giveup_current with the
    // reason, and the analytics login moves to the backup's account id.
    static void TakeOverAnalytics(const JsonData& backup, const char* enabledToast, const char* disabledToast,
                                  const std::string& reason);

    // Task settings.
    static constexpr const char* kSkipThisVersion = "SkipThisVersion";
    static constexpr const char* kCachedDeviceId = "CachedDeviceId";
    static constexpr const char* kIsSelectedSave = "IsSelectedSave";

private:
    enum class Chain { Login, Upload, Download, CloudAuth, Status, Delete, Cancel };
    struct Ticket {
        Chain chain;
        uint64_t id;
    };
    template <class CB> struct Slot {
        uint64_t id = 0;
        CB callback;
    };

    uint64_t NewId() { return ++m_nextId; }
    bool Current(const Ticket& t) const;
    // Sends one request of a stream and takes its ticket.
    void Send(std::deque<Ticket>& stream, Ticket ticket, const std::function<void()>& request);
    std::optional<Ticket> Answered(std::deque<Ticket>& stream);

    void StartLogin(Ticket ticket);
    void OnLogin(const MvFacebook::Token& token);
    void RunStep(Chain chain);
    void Authorise(Ticket ticket);
    void OnAuth(const MvCloud_V2::AuthData& reply);
    void Push(Ticket ticket);
    void OnPush(const MvCloud_V2::CloudData& reply);
    void Pull(Ticket ticket);
    void OnPull(const MvCloud_V2::CloudData& reply);
    void FinishChain(Chain chain, bool success);
    void Subscribe();

    // The device path.
    void DeviceDownloadStart(bool checkSettings);
    void DeviceUpload(const std::string& deviceId);
    void DeviceDownload(const std::string& deviceId);
    void OnDeviceRecoverChoice(bool useCloud, const JsonData& json, const std::string& accountId);
    static void TestMessage(const std::string& text);

    bool m_isUpload = false;
    bool m_isInnerFbLogin = false;
    bool m_isAdjustLogin = false;
    float m_adjustCurrentLoginDuration = 0;
    float m_adjustCurrentLoginTimes = 0;
    static constexpr float kAdjustRefereshInterval = 5;
    static constexpr float kAdjustRefereshTimes = 12;
    std::optional<JsonData> m_fbCloudJsonData;
    Slot<FBCallback> m_cloudAuthCallback;
    Slot<FBCallback> m_fbLoginCallback;
    Slot<FBCallback> m_fbDownloadCallback;
    Slot<FBCallback> m_fbUploadCallback;
    Slot<AccountStatusCallback> m_accountStatusCallback;
    Slot<AccountStatusCallback> m_deleteAccountCallback;
    Slot<AccountStatusCallback> m_cancelDeleteAccountCallback;

    uint64_t m_nextId = 0;
    std::optional<Ticket> m_loginTicket;
    std::deque<Ticket> m_authStream, m_pushStream, m_pullStream, m_statusStream, m_deleteStream,
        m_cancelStream;
    int m_nBackupRequests = 0;
};
