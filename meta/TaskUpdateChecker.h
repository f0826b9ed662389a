#pragma once
// The new-version check, first in every home-screen queue: once per process it compares the
// installed version with the version announced by remote configuration and, when a newer one
// exists, offers it in the new-update dialog with the promise of a coin bonus (a forced update
// leaves no way to close the dialog). Versions are compared as numbers, a text that does not read
// counting as 0: an announced version that does not read offers nothing, an installed one that
// does not read is older than every readable announcement.
#include "meta/BasicTaskCreator.h"

#include <functional>

class TaskUpdateChecker : public BasicTaskCreator<TaskUpdateChecker> {
public:
    using CloseCallback = std::function<void()>;

    TaskUpdateChecker() { Identity(Kestrel::eTaskID::UpdateChecker, "UpdateChecker", 1); }

    // The callback runs when the check is over: at once when nothing is shown, else when the
    // dialog closes.
    void CheckUpdate(CloseCallback closeCallback);
    // Runs and clears the pending completion.
    void CloseUpdateDialog();
    // The check has run in this process.
    bool Checked() const { return !needCheckUpdate; }

    // Installed < announced as numbers (the audited-version switch not considered).
    static bool HasNewerVersion(const std::string& installed, const std::string& announced);

private:
    CloseCallback closeCallback;
    bool needCheckUpdate = true;
};
