#pragma once
// The resource-loader task: turns the card-face grade a player owns (the user grade) into the
// grade of the art that draws it. The map is kept as task settings "Task_18_CardFrontUserGrade_<g>",
// backed up; it is written once, by the upgrade from data older than version 1.0.4.
#include "meta/BasicTaskCreator.h"

#include <string>

class TaskResLoader : public BasicTaskCreator<TaskResLoader> {
public:
    TaskResLoader() { Identity(Kestrel::eTaskID::ResLoader, kTaskName, kMinLevel); }
    static constexpr int kTaskId = 18; // Kestrel.eTaskID ResLoader
    static constexpr const char* kTaskName = "ResLoader";
    static constexpr int kMinLevel = 1;
    static constexpr const char* kGradeMapSetting = "CardFrontUserGrade_";

    // The stored art grade of that user grade, else the user grade itself.
    int GetCardFrontResGradeOfUserGrade(int userGrade) const;
    // The stored art grade, or -1.
    int GetCardFrontUserGradeMap(int userGrade) const;
    void SetCardFrontUserGradeMap(int userGrade, int artGrade);

    // Data from before version 1.0.4 whose best card grade is above 1 kept grades 2 and 3 swapped.
    void OnVersionUpgrade(const std::string& oldVersion) override;
    void OnStart() override {}
};
