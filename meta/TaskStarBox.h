#pragma once
// The star box as far as a won deal feeds it: one star per win, counted until the star-box task
// and its city rewards are built.
#include "framework/Singleton.h"

class TaskStarBox : public Kestrel::TSingleton<TaskStarBox> {
public:
    void LevelWin() { ++m_nStars; }
    int Stars() const { return m_nStars; }

private:
    int m_nStars = 0;
};
