#include "app/TaskResLoader.h"

#include "app/DataManager.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"

std::string TaskResLoader::SettingKey(const std::string& setting, bool rawKey) {
    return rawKey ? setting : "Task_" + std::to_string(kTaskId) + "_" + setting;
}

void TaskResLoader::SetSettingInt(const std::string& setting, int value, bool rawKey, bool backup) {
    PlayerPrefsMgr::SetInt(SettingKey(setting, rawKey), value, backup);
    PlayerPrefsMgr::Save();
}

int TaskResLoader::GetSettingInt(const std::string& setting, int defaultValue, bool rawKey) const {
    return PlayerPrefsMgr::GetInt(SettingKey(setting, rawKey), defaultValue);
}

int TaskResLoader::GetCardFrontUserGradeMap(int userGrade) const {
    return GetSettingInt(kGradeMapSetting + std::to_string(userGrade), -1);
}

void TaskResLoader::SetCardFrontUserGradeMap(int userGrade, int artGrade) {
    SetSettingInt(kGradeMapSetting + std::to_string(userGrade), artGrade);
}

int TaskResLoader::GetCardFrontResGradeOfUserGrade(int userGrade) const {
    int mapped = GetCardFrontUserGradeMap(userGrade);
    return mapped != -1 ? mapped : userGrade;
}

void TaskResLoader::OnVersionUpgrade(const std::string& oldVersion) {
    if (Utils::ConvertVersionStringToNumber(oldVersion) >= Utils::ConvertVersionStringToNumber("1.0.4"))
        return;
    if (DataManager::S()->GetMaxCardGroupGrade() <= 1) return;
    SetCardFrontUserGradeMap(2, 3);
    SetCardFrontUserGradeMap(3, 2);
}
