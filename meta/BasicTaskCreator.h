#pragma once
// The accessor of a task class: T::S() is the one registered object of T in the task manager
// (none once the application quits).
#include "meta/BaseTask.h"
#include "meta/TasksMgr.h"

template <class T> class BasicTaskCreator : public BasicTask {
public:
    static T* S() {
        TasksMgr* mgr = TasksMgr::S();
        return mgr ? mgr->GetTaskByType<T>() : nullptr;
    }
};
