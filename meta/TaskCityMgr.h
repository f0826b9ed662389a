#pragma once
// The journey through the cities as a task: a launch and back-to-home pop-up of group CityMgr and
// the city shown on the home screen. The journey, its cities and bundles come with the city
// feature; until then the starting city is shown, nothing is due, and a pop-up asked for anyway
// finishes at once.
#include "meta/BasicTaskCreator.h"
#include "meta/CityInfo.h"

class TaskCityMgr : public BasicTaskCreator<TaskCityMgr> {
public:
    enum class CityUnlockType : int { StarBox = 0, Level = 1 };

    TaskCityMgr() {
        Identity(Kestrel::eTaskID::CityMgr, "CityMgr", 1, Kestrel::eTaskAppLaunchGroup::CityMgr,
                 Kestrel::eTaskAppLaunchPriority::CityMgr);
    }
    bool hasAppLaunchNotificationUI() override { return false; }
    bool hasBackToHomeNotificationUI() override { return false; }
    void ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) override {
        if (finishedCallback) finishedCallback();
    }
    void ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) override {
        if (finishedCallback) finishedCallback();
    }

    // Task setting "CityUnlockType" (default StarBox).
    CityUnlockType GetCityUnlockType() const {
        return GetSettingInt("CityUnlockType", 0, false) == 1 ? CityUnlockType::Level
                                                              : CityUnlockType::StarBox;
    }
    // The data store's level gain (levels kept for the pop-up, backed up).
    void LevelUp(int oldLevel, int newLevel) {
        SetSettingInt("OldLevel", oldLevel, false, true);
        SetSettingInt("NewLevel", newLevel, false, true);
    }

    Jv::CityInfo GetDisplayedCity() const { return m_displayed; }
    // The city shown (the journey sets it; tests too).
    void SetDisplayedCity(const Jv::CityInfo& city) { m_displayed = city; }

private:
    Jv::CityInfo m_displayed;
};
