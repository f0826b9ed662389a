#pragma once
// The button guides, as far as the game controller ends them. The guide display itself shows
// nothing (the guides come with their own work), so finishing them only remembers it.
#include "framework/Singleton.h"

class TaskUIGuide : public Kestrel::TSingleton<TaskUIGuide> {
public:
    void SetAllGuideFinished() { m_bAllFinished = true; }
    bool AllGuideFinished() const { return m_bAllFinished; }

private:
    bool m_bAllFinished = false;
};
