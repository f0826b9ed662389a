#include "meta/MetaServices.h"

#include "app/PlayerServiceHooks.h"
#include "meta/FunctionMgr.h"
#include "meta/TaskCityMgr.h"
#include "meta/TaskDailyChallenge.h"
#include "meta/TaskLevelUpReward.h"

void ConnectMetaServices() {
    PlayerServiceHooks& hooks = PlayerServiceHooks::Get();
    hooks.isLockFunction = [](ConstData::eFunctions id) { return FunctionMgr::S()->IsLockFunction(id); };
    hooks.cityUnlockByLevel = [] {
        TaskCityMgr* city = TaskCityMgr::S();
        return city && city->GetCityUnlockType() == TaskCityMgr::CityUnlockType::Level;
    };
    hooks.pruneDailyChallengeRecords = [] { TaskDailyChallenge::DeleteUselessChallengeRecords(); };
    hooks.levelUp = [](int oldLevel, int newLevel) {
        if (TaskLevelUpReward* reward = TaskLevelUpReward::S()) reward->LevelUp(oldLevel, newLevel);
        if (TaskCityMgr* city = TaskCityMgr::S()) city->LevelUp(oldLevel, newLevel);
    };
}
