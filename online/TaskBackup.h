#pragma once
// The cloud backup task, as far as the start-up and the account rows call it: the production or
// test cloud settings, the account status, the social login with the cloud authorisation and the
// cancelling of a pending deletion. Without a social login the status follows the locally stored
// deletion stamp. It is the task framework's count-down task ("Backup", id 15): it receives the
// one-second tick.
#include "meta/BasicTaskCreator.h"

#include <functional>

class TaskBackup : public BasicTaskCreator<TaskBackup> {
public:
    TaskBackup() {
        Identity(Kestrel::eTaskID::TaskBackup, "Backup", 1);
        isCountDown = true;
    }
    enum class AccountStatusEnum : int { Initvalue = -1, Normal = 0, Deleted = 1, Deleting = 2 };
    struct DataSummary {
        int coins = 0;
        int rank = 0; // the player's level
    };
    using AccountStatusCallback = std::function<void(int status)>;

    // The settings-store key of the deletion stamp: the Unix second at which a pending deletion
    // takes effect (a float, never backed up).
    static constexpr const char* kDeleteTimeStampKey = "CloudAccount_DeleteTimeStamp";

    // The pending-deletion delay: 300 s in debug with the test switch "MvCloudDebug", else 30 days.
    void MvCloudDebug(bool isDebug);
    double deleteDelaySeconds() const { return m_deleteDelay; }

    // Reports the account status once: a stamp not yet due gives Deleting; a stamp that is due
    // erases the settings store and gives Deleted; no stamp gives Normal.
    void GetAccountStatusInfo(AccountStatusCallback callback);
    // Cancels a pending deletion: the callback gets 0, then the stamp is deleted.
    void onCancelDeleteAccount(AccountStatusCallback callback);

    // ---- the social login and the cloud authorisation of the account rows
    using ResultCallback = std::function<void(bool success)>;
    bool GetFBIsLogin() const;
    // Logs in with the social login; the callback gets whether a token came back. Without social
    // login on the device it fails at once. A new request replaces a pending one.
    void FbLogin(ResultCallback callback);
    // Authorises the cloud with the social login's token; the callback gets whether it succeeded
    // (the reply's "errcode" is 0). A new request replaces a pending one.
    void CloudAuth(ResultCallback callback);
    // The status of the logged-in account (the locally kept deletion stamp).
    void GetFBLoginAccountStatus(AccountStatusCallback callback) {
        GetAccountStatusInfo(std::move(callback));
    }
    // A backup of the preferences under the device id, when the player chose cloud saving; cloud
    // saving is not offered yet, so the requests are only counted.
    void BackupWithDeviceID() { ++m_nBackupRequests; }
    int backupRequests() const { return m_nBackupRequests; }

private:
    ResultCallback m_loginCallback;
    ResultCallback m_authCallback;
    double m_deleteDelay = 2592000;
    int m_nBackupRequests = 0;
};
