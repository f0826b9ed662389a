#pragma once
// The player's options and counters. For now only what the frame-rate meter needs of it: the
// lowest frame-rate average of the installation.
#include "framework/Singleton.h"

class PlayerStorageMgr : public Kestrel::TSingleton<PlayerStorageMgr> {
public:
    // Keeps the lowest average reported so far.
    void averageFps(float value);
    float lowestAverageFps() const { return m_lowestAverageFps; }

private:
    float m_lowestAverageFps = 100;
};
