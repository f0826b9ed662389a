/*
 * Asks QoRewardMgr for a waiting reward at start and shows it as a launch pop-up. While an answer
 * is awaited, isAppLaunchNotificationWaitingForLoad is true; the reward event clears it. The
 * pop-up picks a dialog by reward type and ends through the stored callback, whether the dialog
 * closes, is destroyed or cannot open.
 */
#include "meta/TaskRetainBonus.h"

#include "app/UIMgr.h"
#include "engine/Log.h"
#include "meta/RetainBonusChestDialog.h"
#include "online/QoIServer.h"
#include "online/QoReward.h"

namespace {
// Calls back when its object is destroyed: the end of a pop-up that has no close callback.
class OnDestroyCall : public engine::Component {
public:
    std::function<void()> call;
    void OnDestroy() override {
        // The function is moved to a local first, so it stays alive for the whole call.
        if (auto c = std::move(call)) c();
    }
};
} // namespace

// The listener set in OnStart captures this, so it has to go before the object does.
TaskRetainBonus::~TaskRetainBonus() {
    // Also while the application quits: the manager outlives the task.
    QoRewardMgr::S()->eventRewardData.Remove(this);
}

void TaskRetainBonus::OnStart() {
    QoRewardMgr* mgr = QoRewardMgr::Instance();
    if (!mgr) return;
    // Without a game server no reward can come: nothing to wait for.
    if (mgr->reward().IsValid() || QoIServer::BaseAddress().empty()) {
        isAppLaunchNotificationWaitingForLoad = false;
    } else {
        isAppLaunchNotificationWaitingForLoad = true;
        // Flag and listener are in place before Query() runs, so even an answer given during that
        // call is noticed.
        mgr->eventRewardData.Set(this, [this](const QoReward& reward) { OnRewardData(reward); });
    }
    mgr->Query();
}

// The argument is not needed: an answer of either kind ends the wait, and
// hasAppLaunchNotificationUI then checks the manager's reward itself.
void TaskRetainBonus::OnRewardData(const QoReward&) {
    isAppLaunchNotificationWaitingForLoad = false;
}

bool TaskRetainBonus::hasAppLaunchNotificationUI() {
    QoRewardMgr* mgr = QoRewardMgr::Instance();
    return mgr && mgr->reward().IsValid();
}

void TaskRetainBonus::ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    showAppLaunchNotificationUICallback = Once(std::move(finishedCallback));
    QoRewardMgr* mgr = QoRewardMgr::Instance();
    UIMgr* ui = UIMgr::Current();
    // Checked again here, and a missing part ends the pop-up at once so that the launch flow is
    // not held up.
    if (!mgr || !mgr->reward().IsValid() || !ui) {
        InvokeAndClear(showAppLaunchNotificationUICallback);
        return;
    }
    auto close = [this] { InvokeAndClear(showAppLaunchNotificationUICallback); };
    const QoReward& reward = mgr->reward();
    switch (reward.Type()) {
    case QoReward::RewardType::OneChest:
    case QoReward::RewardType::DoubleChest: {
        engine::SceneObject* dialog = ui->OpenUIDialog(Kestrel::eUIClassName::RetainChestDialog);
        auto* chest = dialog ? dialog->GetComponent<RetainBonusChestDialog>() : nullptr;
        if (!chest) {
            close();
            return;
        }
        chest->closeCallback = close;
        break;
    }
    case QoReward::RewardType::LuckyWheel: {
        engine::SceneObject* dialog = ui->OpenUIDialog(Kestrel::eUIClassName::RetainLuckySpinDialog);
        if (!dialog) {
            close();
            return;
        }
        // The wheel panel reports its end through its destruction.
        dialog->AddComponent<OnDestroyCall>()->call = close;
        break;
    }
    // A reward type without a dialog is logged and finished at once.
    default:
        engine::Log::Info("tasks", std::string("Queried reward: ") + QoReward::TypeName(reward.rewardId));
        close();
        break;
    }
}
