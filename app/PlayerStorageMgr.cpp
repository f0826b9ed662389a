#include "app/PlayerStorageMgr.h"

void PlayerStorageMgr::averageFps(float value) {
    if (value >= m_lowestAverageFps) return;
    m_lowestAverageFps = value;
}
