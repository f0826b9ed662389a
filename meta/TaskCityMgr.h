#pragma once
// The journey through the cities, as far as the table's dressing asks it: the city shown on the
// home screen. Until the journey is built the starting city is always shown.
#include "framework/Singleton.h"
#include "meta/CityInfo.h"

class TaskCityMgr : public Kestrel::TSingleton<TaskCityMgr> {
public:
    Jv::CityInfo GetDisplayedCity() const { return m_displayed; }
    // The city shown (the journey sets it; tests too).
    void SetDisplayedCity(const Jv::CityInfo& city) { m_displayed = city; }

private:
    Jv::CityInfo m_displayed;
};
