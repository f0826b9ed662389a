#pragma once
// The identities of the retention tasks: ids, kinds, launch pop-up groups and launch priorities.
#include <string>

namespace Kestrel {

// 0 and 12 have no task.
enum class eTaskID : int {
    Start = 0,
    DailySign = 1,
    RetainBonus = 2,
    Rate = 3,
    FBInvite = 4,
    MagicWand = 5,
    UpdateBonus = 6,
    UpdateChecker = 7,
    TaskIdlePush = 8,
    TaskDailyChallenge = 9,
    TaskNightPush = 10,
    TaskNoonPush = 11,
    CrossPromotion = 12,
    LevelUpReward = 13,
    LanguageSetting = 14,
    TaskBackup = 15,
    UIGuide = 16,
    CityMgr = 17,
    ResLoader = 18,
    StarBox = 19,
};

enum class eTaskType : int { Base = 0, BasicTask = 1 };

// A launch flow shows at most one pop-up of each group.
enum class eTaskAppLaunchGroup : int {
    UnSet = 0,
    CityMgr = 500,
    UIGuide = 600,
    LevelUpReward = 700,
    StarBoxReward = 710,
    DailyBonus = 800,
    RetainBonus = 900,
    UpdateBonus = 1000,
    LanguageSetting = 1100,
};

// Both pop-up flows run highest first.
enum class eTaskAppLaunchPriority : int {
    None = 0,
    CityMgr = 501,
    UIGuide = 601,
    LevelUpReward = 701,
    StarBoxReward = 711,
    DailyBonnus = 801,
    RetainBonus = 901,
    UpdateBonus = 1001,
    LanguageSetting = 1101,
};

// The enumerator's name ("DailySign" for 1); the decimal number for a value that names nothing.
std::string TaskIdName(eTaskID id);

} // namespace Kestrel
