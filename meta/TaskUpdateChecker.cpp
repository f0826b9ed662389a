#include "meta/TaskUpdateChecker.h"

void TaskUpdateChecker::CheckUpdate(std::function<void()> closeCallback) {
    m_bChecked = true;
    if (closeCallback) closeCallback();
}
