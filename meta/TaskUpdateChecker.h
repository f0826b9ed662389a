#pragma once
// The new-version check of the home screen. The remote version comparison and its dialog come
// with the update-bonus work; until then no newer version is ever known and the check ends at once.
#include "framework/Singleton.h"

#include <functional>

class TaskUpdateChecker : public Kestrel::TSingleton<TaskUpdateChecker> {
public:
    // Once per process; the callback runs when the check is over (at once when nothing is shown).
    void CheckUpdate(std::function<void()> closeCallback);
    bool Checked() const { return m_bChecked; }

private:
    bool m_bChecked = false;
};
