/*
 * Keeps the map from user grade to art grade in per-grade settings, where -1 stands for no entry
 * and makes the lookup fall back to the user grade.
 */
#include "app/TaskResLoader.h"

#include "app/DataManager.h"
#include "framework/Utils.h"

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
    // Data from 1.0.4 itself is already excluded here.
    if (Utils::ConvertVersionStringToNumber(oldVersion) >= Utils::ConvertVersionStringToNumber("1.0.4"))
        return;
    if (DataManager::S()->GetMaxCardGroupGrade() <= 1) return;
    // Afterwards user grade 2 draws art 3 and user grade 3 draws art 2.
    SetCardFrontUserGradeMap(2, 3);
    SetCardFrontUserGradeMap(3, 2);
}
