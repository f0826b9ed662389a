#pragma once
// The cloud backup task, as far as the start-up calls it: the production or test cloud settings,
// the account status at start-up and the cancelling of a pending deletion. Without a social login
// the status follows the locally stored deletion stamp.
#include "framework/Singleton.h"

#include <functional>

class TaskBackup : public Kestrel::TSingleton<TaskBackup> {
public:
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

private:
    double m_deleteDelay = 2592000;
};
