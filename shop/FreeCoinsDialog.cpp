/*
 * Offers a fixed number of coins for a rewarded video. A tap starts the video through ShopVideo,
 * whose callback leads to OnVideoResult; that closes the dialog, records the view and pays the
 * coins.
 */
#include "shop/FreeCoinsDialog.h"

#include "ads/ADMgr.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/UIMgr.h"
#include "framework/SFXMgr.h"
#include "shop/ShopVideo.h"
#include "table/GameMgr.h"

using Kestrel::eUIClassName;

void FreeCoinsDialog::OnStart() {
    if (m_buttonClose) m_buttonClose->onClick.Set(this, [this] { OnClickClose(); });
    if (m_buttonWatchVideo) m_buttonWatchVideo->onClick.Set(this, [this] { OnClickVideo(); });
}

void FreeCoinsDialog::OnDestroy() {
    // The listener is dropped only if this dialog started a video.
    if (m_bListening) ADMgr::S()->RemoveRewardVideoListener(kVideoSlot);
    m_bListening = false;
}

void FreeCoinsDialog::OnClickClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::FreeCoinsDialog);
}

void FreeCoinsDialog::OnClickVideo() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    auto* ads = ADMgr::S();
    ads->AskForAVideo(kVideoSlot, false);
    ads->QueryForAVideo(kVideoSlot);
    // The video may outlast the dialog, so the callback holds a handle, which yields null once the
    // dialog is gone, instead of a raw this.
    engine::Handle<FreeCoinsDialog> self(this);
    if (ShopVideo::Start(kVideoSlot, [self](bool result) {
            if (FreeCoinsDialog* d = self.Get()) d->OnVideoResult(result);
        }))
        m_bListening = true;
}

void FreeCoinsDialog::OnVideoResult(bool result) {
    // An unsuccessful video leaves the dialog open for another try; a second success pays nothing
    // more.
    if (!result || m_bRewarded) return;
    m_bRewarded = true;
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::FreeCoinsDialog);
    if (auto* storage = PlayerStorageMgr::S()) storage->watchCoinVideoTime(ShopVideo::TimeText());
    auto* data = DataManager::S();
    if (!data) return;
    data->AddCoin(kRewardCoins, true);
    data->AddDailyTaskProgress(ConstData::eDailyTaskType::WatchVideo, 6);
    GameMgr* mgr = GameMgr::Peek();
    // During a game only the progress is added; the daily task is not processed here.
    if (!mgr || !mgr->IsInGame()) data->ProcessDailyTask(1.5f, nullptr);
}
