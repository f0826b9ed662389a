#pragma once
// The star box as a task: a launch and back-to-home pop-up of group StarBoxReward. A won deal adds
// one star; the box, its rewards and dialogs come with the star-box feature, so nothing is due
// yet, and a pop-up asked for anyway finishes at once.
#include "meta/BasicTaskCreator.h"

class TaskStarBox : public BasicTaskCreator<TaskStarBox> {
public:
    TaskStarBox() {
        Identity(Kestrel::eTaskID::StarBox, "StarBox", 1, Kestrel::eTaskAppLaunchGroup::StarBoxReward,
                 Kestrel::eTaskAppLaunchPriority::StarBoxReward);
    }
    bool hasAppLaunchNotificationUI() override { return false; }
    bool hasBackToHomeNotificationUI() override { return false; }
    void ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) override {
        if (finishedCallback) finishedCallback();
    }
    void ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) override {
        if (finishedCallback) finishedCallback();
    }
    void LevelWin() { ++m_nStars; }
    int Stars() const { return m_nStars; }
    // The developer menu's grant of stars: false (and no change) when they would pass the boxes of
    // the last city. Without the boxes of the star-box feature there is no box to fill.
    bool TestAddStars([[maybe_unused]] int stars) { return false; }

private:
    int m_nStars = 0;
};
