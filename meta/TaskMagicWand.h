#pragma once
// The magic wand's first-use flag: while it is set the wand dialog offers one free use.
#include "meta/BasicTaskCreator.h"

class TaskMagicWand : public BasicTaskCreator<TaskMagicWand> {
public:
    TaskMagicWand() { Identity(Kestrel::eTaskID::MagicWand, "MagicWand", 1); }
    // Task setting "IsFirstUse" (default true, backed up).
    bool isFirstUse() const { return GetSettingBool("IsFirstUse", true); }
    void isFirstUse(bool value) { SetSettingBool("IsFirstUse", value, false, true); }
};
