#include "meta/TasksMgr.h"

void TasksMgr::OnStart() {
    ++m_startCount;
    isRunning = true;
}
