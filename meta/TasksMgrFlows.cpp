// The three pop-up flows of the home screen. Each pop-up gets a callback that acts once; a callback
// of an earlier run of its flow (a dialog of a flow that was started again) does nothing.
#include "framework/Log.h"
#include "meta/TasksMgr.h"

#include <algorithm>

namespace {

// Highest priority comes first. The sort is stable, so tasks of equal priority keep their order
// from GetAllUserTasks(): priorities 1, 3, 3 become 3, 3, 1 with the two 3s in their old order.
void SortByPriority(TasksMgr::TaskList& list) {
    std::stable_sort(list.begin(), list.end(), [](const BaseTask* a, const BaseTask* b) {
        return static_cast<int>(a->taskAppLaunchPriority) > static_cast<int>(b->taskAppLaunchPriority);
    });
}

} // namespace

// ====================================================================== the launch flow

void TasksMgr::ShowAppLaunchNotification() {
    // The flow works on its own copy, because the passes below erase tasks from it and the list
    // behind GetAllUserTasks() must stay whole.
    auto list = std::make_shared<TaskList>(*GetAllUserTasks());
    SortByPriority(*list);
    sortedAppLaunchTasks = list;
    appLaunchGroupShowedStatus.clear();
    // Raised before the first pop-up, so a callback that captured the old number no longer matches
    // and cannot advance the new run.
    ++m_launchRun;
    if (list->empty()) return;
    willShowAppLaunchNotification = true;
    ShowAppLaunchNotificationInner();
}

// Shows at most one pop-up per call; its callback calls this method again, and each pass walks the
// list from the front. A shown task is not erased at once: the next pass drops it because its
// group is marked. With A and B in group 1 and C still loading, A is shown, the next pass erases A
// and B, and C stays.
void TasksMgr::ShowAppLaunchNotificationInner() {
    // The local pointer keeps this list alive even if a pop-up starts the flow again and replaces
    // sortedAppLaunchTasks.
    std::shared_ptr<TaskList> list = sortedAppLaunchTasks;
    if (!list || list->empty() || !willShowAppLaunchNotification) return;
    appLaunchIsShowing = false;
    size_t position = 0;
    while (position < list->size()) {
        BaseTask* task = (*list)[position];
        // A loading task is passed over but kept, so a later pass can still show it.
        if (task->isAppLaunchNotificationWaitingForLoad) {
            ++position;
            continue;
        }
        // Starts as false, so a check that fails before it assigns an answer counts as having no
        // pop-up.
        bool has = false;
        Guard("hasAppLaunchNotificationUI", task, [&] { has = task->hasAppLaunchNotificationUI(); });
        if (!has || appLaunchGroupShowedStatus[task->taskAppLaunchGroup]) {
            // The position does not advance here, since the erase moves the next task into this
            // slot.
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(position));
            continue;
        }
        appLaunchIsShowing = true;
        // Marked before the pop-up is shown: the callback may run inside the show call, and the
        // nested pass must already see the group as used.
        appLaunchGroupShowedStatus[task->taskAppLaunchGroup] = true;
        engine::Handle<TasksMgr> self(this);
        const int run = m_launchRun;
        auto finished = BaseTask::Once([self, run] {
            if (!self || self->m_launchRun != run) return;
            self->appLaunchIsShowing = false;
            self->ShowAppLaunchNotificationInner();
        });
        // A pop-up that fails to show counts as finished.
        if (!Guard("ShowAppLaunchNotificationUI", task, [&] { task->ShowAppLaunchNotificationUI(finished); }))
            finished();
        // Nothing after the show call may touch the list or position, because a nested pass may
        // already have changed them.
        return;
    }
    // Tasks that are still loading keep the list filled and the flag up.
    if (list->empty()) willShowAppLaunchNotification = false;
}

// Ends the launch flow but leaves the forced tasks in the list for the remaining-launch flow. The
// run number stays the same, so a pop-up still open clears appLaunchIsShowing when it finishes,
// and the lowered flag then stops the next pass.
void TasksMgr::StopShowAppLaunchNotification() {
    willShowAppLaunchNotification = false;
    showRemainingAppLaunchFinishedCallback = nullptr;
    if (!sortedAppLaunchTasks) return;
    auto& list = *sortedAppLaunchTasks;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const BaseTask* t) { return !t->isAppLaunchForceToShow; }),
               list.end());
}

// ====================================================================== the remaining-launch flow

void TasksMgr::ShowRemainingAppLaunchNotifications(TaskFlowFinished callback) {
    // The back-to-home flow keeps its position in the same field, so the two flows have to run one
    // after the other.
    taskProcessStep = 0;
    ++m_remainingRun;
    if (!sortedAppLaunchTasks || sortedAppLaunchTasks->empty()) {
        if (callback) callback();
        return;
    }
    showRemainingAppLaunchFinishedCallback = std::move(callback);
    ShowRemainingAppLaunchNotificationsInner();
}

// Goes through what the launch flow left, one pop-up at a time and without the group limit. Tasks
// that have no pop-up or are still loading are stepped over and stay in the list.
void TasksMgr::ShowRemainingAppLaunchNotificationsInner() {
    std::shared_ptr<TaskList> list = sortedAppLaunchTasks;
    while (list && taskProcessStep < list->size()) {
        BaseTask* task = (*list)[taskProcessStep];
        bool has = false;
        Guard("hasAppLaunchNotificationUI", task, [&] { has = task->hasAppLaunchNotificationUI(); });
        if (has && !task->isAppLaunchNotificationWaitingForLoad) {
            // Erased before it is shown, so it cannot come up twice, and the step already points
            // at the next task. In [A, B, C] with no pop-up for A, B is erased at step 1 and the
            // callback resumes at step 1 with C.
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(taskProcessStep));
            engine::Handle<TasksMgr> self(this);
            const int run = m_remainingRun;
            auto finished = BaseTask::Once([self, run] {
                if (self && self->m_remainingRun == run) self->ShowRemainingAppLaunchNotificationsInner();
            });
            if (!Guard("ShowAppLaunchNotificationUI", task,
                       [&] { task->ShowAppLaunchNotificationUI(finished); }))
                finished();
            return;
        }
        ++taskProcessStep;
    }
    // The member is emptied before the call, so a callback that starts this flow again can store a
    // new one without losing it.
    TaskFlowFinished done = std::move(showRemainingAppLaunchFinishedCallback);
    showRemainingAppLaunchFinishedCallback = nullptr;
    if (done) done();
}

// ====================================================================== the back-to-home flow

void TasksMgr::ShowBackToHomeNotification(TaskFlowFinished callback) {
    // Replaces the callback of a run that has not finished; that earlier callback is then not
    // called.
    showBackToHomeNotificationFinishedCallback = std::move(callback);
    taskProcessStep = 0;
    ++m_backToHomeRun;
    sortedUserTasks = *GetAllUserTasks();
    SortByPriority(sortedUserTasks);
    ShowBackToHomeNotificationInner();
}

void TasksMgr::ShowBackToHomeNotificationInner() {
    while (taskProcessStep < sortedUserTasks.size()) {
        // The step moves on before the pop-up is shown, so the callback resumes with the next task
        // even when it runs inside the show call. Nothing is erased in this flow.
        BaseTask* task = sortedUserTasks[taskProcessStep++];
        bool has = false;
        Guard("hasBackToHomeNotificationUI", task, [&] { has = task->hasBackToHomeNotificationUI(); });
        if (!has) continue;
        engine::Handle<TasksMgr> self(this);
        const int run = m_backToHomeRun;
        auto finished = BaseTask::Once([self, run] {
            if (self && self->m_backToHomeRun == run) self->ShowBackToHomeNotificationInner();
        });
        if (!Guard("ShowBackToHomeNotificationUI", task,
                   [&] { task->ShowBackToHomeNotificationUI(finished); }))
            finished();
        return;
    }
    TaskFlowFinished done = std::move(showBackToHomeNotificationFinishedCallback);
    showBackToHomeNotificationFinishedCallback = nullptr;
    if (done) done();
}
