// The registry of the task manager: one object of every task class, in the order in which the
// manager calls their hooks.
#include "app/TaskResLoader.h"
#include "meta/TaskCityMgr.h"
#include "meta/TaskDailyChallenge.h"
#include "meta/TaskDailySign.h"
#include "meta/TaskFBInvite.h"
#include "meta/TaskIdlePush.h"
#include "meta/TaskLevelUpReward.h"
#include "meta/TaskMagicWand.h"
#include "meta/TaskNightPush.h"
#include "meta/TaskNoonPush.h"
#include "meta/TaskRate.h"
#include "meta/TaskRetainBonus.h"
#include "meta/TaskStarBox.h"
#include "meta/TaskUIGuide.h"
#include "meta/TaskUpdateBonus.h"
#include "meta/TaskUpdateChecker.h"
#include "meta/TasksMgr.h"
#include "online/TaskBackup.h"
#include "screens/TaskLanguageSetting.h"

// Fills basicTasks from scratch with one new object per task class. A new task needs its header
// above and one line here, and its place in the list decides when its hooks run relative to the
// others.
void TasksMgr::BuildRegistry() {
    // Without this a second call would list the tasks twice. Dropping the old objects runs their
    // destructors, where TaskRetainBonus removes its listener from QoRewardMgr.
    basicTasks.clear();
    basicTasks.push_back(std::make_unique<TaskDailySign>());
    basicTasks.push_back(std::make_unique<TaskRetainBonus>());
    basicTasks.push_back(std::make_unique<TaskRate>());
    basicTasks.push_back(std::make_unique<TaskFBInvite>());
    basicTasks.push_back(std::make_unique<TaskMagicWand>());
    basicTasks.push_back(std::make_unique<TaskUpdateChecker>());
    basicTasks.push_back(std::make_unique<TaskUpdateBonus>());
    basicTasks.push_back(std::make_unique<TaskIdlePush>());
    basicTasks.push_back(std::make_unique<TaskDailyChallenge>());
    basicTasks.push_back(std::make_unique<TaskNightPush>());
    basicTasks.push_back(std::make_unique<TaskNoonPush>());
    // TaskCityMgr is created further down, which works because TaskLevelUpReward looks it up
    // inside its methods, accepts null there, and needs nothing of it in its constructor.
    basicTasks.push_back(std::make_unique<TaskLevelUpReward>());
    basicTasks.push_back(std::make_unique<TaskLanguageSetting>());
    basicTasks.push_back(std::make_unique<TaskBackup>());
    basicTasks.push_back(std::make_unique<TaskUIGuide>());
    basicTasks.push_back(std::make_unique<TaskCityMgr>());
    basicTasks.push_back(std::make_unique<TaskResLoader>());
    basicTasks.push_back(std::make_unique<TaskStarBox>());
}
