/*
 * Sells or gives one use of a table tool and tells the card table the outcome through a game
 * message. Open makes the dialog, and SetToolType stores the item config from which Refresh
 * chooses the texts and the payment buttons. The paying handlers take their price first and then
 * call Answer, while closing calls it with false. Answer sets m_bAnswered, which the handlers
 * test, so one outcome gets through even if a tap and a video result both arrive. The video path
 * ends later, in OnVideoResult, and its listener is removed in OnClosed.
 */
#include "shop/UseToolDialog.h"

#include "ads/ADMgr.h"
#include "app/CommonDialog.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/ResMgr.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "framework/EventSystem.h"
#include "framework/Log.h"
#include "framework/SFXMgr.h"
#include "framework/Utils.h"
#include "native/TAData.h"
#include "native/XkJni.h"
#include "shop/ShopVideo.h"
#include "table/GameData.h"
#include "table/GameMgr.h"

using Kestrel::eGameMessage;
using Kestrel::eUIClassName;
using ItemID = ConstData::eItemID;

namespace {

std::string Tr(const std::string& term) {
    return engine::Localization::Translate(term);
}

void SetShown(const engine::Handle<engine::Button>& b, bool on) {
    if (b) b->Owner().SetActive(on);
}

// The analytics report of a wand the dialog granted, with the deal it is used in.
void SendMagicChange(const std::string& usedType, bool lostGame) {
    TAData::Event::magic_change e;
    e.used_type = usedType;
    // A wand counts as automatic when it was offered on a lost game or came from a free use, which
    // Answer names "guide".
    e.is_auto = lostGame || usedType == "guide";
    GameMgr* mgr = GameMgr::Peek();
    const eGameDealType type = mgr ? mgr->GameDealType() : eGameDealType::None;
    e.game_type = type == eGameDealType::Challenge ? "Challenge"
                  : type == eGameDealType::Play    ? "Play"
                                                   : "None";
    // Outside a running game there is no deal to ask, so the draw mode comes from the player's
    // stored setting instead.
    std::shared_ptr<GameData> deal = mgr && mgr->IsInGame() ? mgr->GetGameData() : nullptr;
    PlayerStorageMgr* storage = PlayerStorageMgr::S();
    const bool three = deal ? deal->GameDifficulty() == 3 : storage && storage->isDrawThreeCard();
    e.game_mode = three ? "3cards" : "1card";
    // A challenge is reported by its challenge ID even when a deal is loaded; other deals use
    // their own GameID. With neither at hand, game_id is left unset.
    if (type == eGameDealType::Challenge) {
        if (DataManager* data = DataManager::S()) e.game_id = std::to_string(data->challengeID());
    } else if (deal) {
        e.game_id = std::to_string(deal->GameID());
    }
    TAData::Event::Send(e);
}

} // namespace

UseToolDialog* UseToolDialog::Open(ItemID tool, bool lostGame) {
    UIMgr* ui = UIMgr::Current();
    engine::SceneObject* o = ui ? ui->OpenUIDialog(eUIClassName::UseToolDialog) : nullptr;
    auto* dialog = o ? o->GetComponent<UseToolDialog>() : nullptr;
    if (dialog) dialog->SetToolType(tool, lostGame);
    return dialog;
}

void UseToolDialog::SetToolType(ItemID tool, bool lostGame) {
    auto* data = DataManager::S();
    const ItemData* item = data ? data->GetItemConfigData(tool) : nullptr;
    // Without a config m_pItemData is not set and Refresh is not run. The paying handlers return
    // early while it is null, but closing still answers.
    if (!item) {
        Kestrel::Log::e("use tool item is null!");
        return;
    }
    m_pItemData = item;
    m_bLostGame = lostGame;
    Refresh();
}

int UseToolDialog::GetUseToolADID() const {
    return ToolID() == ItemID::Shuffle ? kVideoSlotShuffle : kVideoSlotWandAndUnlock;
}

void UseToolDialog::Refresh() {
    if (!m_pItemData) return;
    // All illustrations are hidden first, so setting another tool on the same dialog cannot leave
    // two of them showing.
    for (auto& o : m_goToolsContent)
        if (o) o->SetActive(false);
    std::string title, info;
    switch (ToolID()) {
    case ItemID::Shuffle:
        if (m_goToolsContent[2]) m_goToolsContent[2]->SetActive(true);
        title = "Shuffle";
        info = UIKit::Tr("ShuffleInfo");
        break;
    case ItemID::Unlock:
        if (m_goToolsContent[1]) m_goToolsContent[1]->SetActive(true);
        title = "UnlimitedFlipsTitle";
        info = UIKit::Tr("UnlimitedFlipsInfo");
        break;
    default:
        if (m_goToolsContent[0]) m_goToolsContent[0]->SetActive(true);
        title = m_bLostGame ? "No useful moves detected" : "Magic Wand";
        info = UIKit::Tr("MagicWandInfo");
        break;
    }
    if (m_textTitle) m_textTitle->text(Tr(title));
    if (m_textToolInfo) m_textToolInfo->text(info);
    if (m_imageItemIcon)
        if (ResMgr* res = ResMgr::S())
            if (auto sprite = res->GetItemIconSprite(ToolID()).MakeSprite()) m_imageItemIcon->sprite(sprite);

    auto* storage = PlayerStorageMgr::S();
    int used = storage ? storage->GetItemUsedCount(ToolID()) : 0;
    int owned = storage ? storage->GetItemCount(ToolID()) : 0;
    // Free uses come before every other payment. With a freeCount of 3, used counts 0 to 2 show
    // just the free button, and 3 moves on to the paid ones. The early return also means no video
    // is asked for while a free use remains.
    if (used < m_pItemData->freeCount()) {
        SetShown(m_buttonFree, true);
        SetShown(m_buttonWatchVideo, false);
        SetShown(m_buttonUseCoin, false);
        SetShown(m_buttonUseItem, false);
        return;
    }
    SetShown(m_buttonFree, false);
    // One owned unit is enough to show the button; whether the units cover useCount is checked on
    // the click.
    SetShown(m_buttonUseItem, owned > 0);
    if (m_textItemCount) m_textItemCount->text("x" + std::to_string(owned));
    auto* ads = ADMgr::S();
    ads->QueryForAVideo(GetUseToolADID());
    bool video = ads->AskForAVideo(GetUseToolADID(), true);
    SetShown(m_buttonWatchVideo, video);
    if (m_textWatchVideo) m_textWatchVideo->text(Tr("Free"));
    // Coins are the fallback: the button is hidden while a video is available, unless IsIAPNoAD
    // holds, in which case both can show.
    SetShown(m_buttonUseCoin, XkJni::IsIAPNoAD() || !video);
    if (m_textCoinCount)
        m_textCoinCount->text(std::to_string(m_pItemData->useCount() * m_pItemData->costCoin()));
}

void UseToolDialog::OnOpened() {
    QoDialog::OnOpened();
    if (m_buttonClose) m_buttonClose->onClick.Set(this, [this] { OnClickClose(); });
    if (m_buttonFree) m_buttonFree->onClick.Set(this, [this] { OnClickFree(); });
    if (m_buttonUseCoin) m_buttonUseCoin->onClick.Set(this, [this] { OnClickCoin(); });
    if (m_buttonWatchVideo) m_buttonWatchVideo->onClick.Set(this, [this] { OnClickVideo(); });
    if (m_buttonUseItem) m_buttonUseItem->onClick.Set(this, [this] { OnCliceUseItem(); });
    Kestrel::EventSystem::S()->Send(eGameMessage::TriggerGameUpdate, Kestrel::ObjectArray{std::any(false)});
}

void UseToolDialog::OnClosed() {
    QoDialog::OnClosed();
    // Pairs with the false sent in OnOpened. Every opening needs this true afterwards, or the deal
    // would stay held.
    Kestrel::EventSystem::S()->Send(eGameMessage::TriggerGameUpdate, Kestrel::ObjectArray{std::any(true)});
    // The slot is -1 unless a video was started, so a dialog closed without one leaves the ad
    // manager's listeners alone.
    if (m_nListenerSlot != -1) ADMgr::S()->RemoveRewardVideoListener(m_nListenerSlot);
    m_nListenerSlot = -1;
}

void UseToolDialog::Answer(bool used, const char* usedType) {
    if (m_bAnswered) return;
    // Set before the message goes out, so that a receiver which leads back into this dialog cannot
    // cause a second answer.
    m_bAnswered = true;
    // Closing passes no usedType and is therefore not reported; the shuffle and the unlock are not
    // reported here either.
    if (used && usedType && ToolID() == ItemID::Magic) SendMagicChange(usedType, m_bLostGame);
    // Any tool other than the shuffle and the unlock answers as the wand, matching the default
    // case in Refresh.
    eGameMessage message = ToolID() == ItemID::Shuffle  ? eGameMessage::UseShuffle
                           : ToolID() == ItemID::Unlock ? eGameMessage::UnlockPile
                                                        : eGameMessage::UseMagicWand;
    Kestrel::EventSystem::S()->Send(message, Kestrel::ObjectArray{std::any(used)});
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::UseToolDialog);
}

void UseToolDialog::OnClickFree() {
    if (!m_pItemData || m_bAnswered) return;
    SFXMgr::S()->Basic(BasicSound::Tap);
    // A free use is only counted: owned units stay the player's.
    if (auto* storage = PlayerStorageMgr::S()) storage->AddItemUsedCount(ToolID(), m_pItemData->useCount());
    Answer(true, "guide");
}

void UseToolDialog::OnCliceUseItem() {
    if (!m_pItemData || m_bAnswered) return;
    SFXMgr::S()->Basic(BasicSound::Tap);
    auto* storage = PlayerStorageMgr::S();
    // The stock must cover a whole use: with a useCount of 2 and 1 unit owned, the notice opens
    // and nothing is taken. The dialog stays unanswered, so the player can still pay another way.
    if (!storage || storage->GetItemCount(ToolID()) < m_pItemData->useCount()) {
        if (UIMgr* ui = UIMgr::Current())
            ui->OpenUIDialog(eUIClassName::CommonDialog, [](engine::SceneObject* o) {
                if (auto* common = o ? o->GetComponent<CommonDialog>() : nullptr)
                    common->SetData(std::string(), nullptr, 0, true, false, std::nullopt);
            });
        return;
    }
    // The units are taken before Answer, which closes the dialog.
    storage->AddItemCount(ToolID(), -m_pItemData->useCount());
    Answer(true, "item");
}

void UseToolDialog::OnClickCoin() {
    if (!m_pItemData || m_bAnswered) return;
    auto* data = DataManager::S();
    // The same product that Refresh shows on the button. At 50 coins and a useCount of 2 the price
    // is 100, so 99 coins lead to the coin shop and 100 are enough.
    int price = m_pItemData->costCoin() * m_pItemData->useCount();
    if (!data || data->CoinNum() < price) {
        SFXMgr::S()->Basic(BasicSound::OpenDialog);
        UIMgr* ui = UIMgr::Current();
        // The coin shop opens over the tool dialog; without one, the common notice says why.
        if (ui && !ui->OpenUIDialog(eUIClassName::CoinShopDialog)) ui->ShowNotEnoughCoin();
        return;
    }
    SFXMgr::S()->Effect(EffectSound::ReduceCoin);
    data->AddCoin(-price, true);
    Answer(true, "coin");
}

void UseToolDialog::OnClickVideo() {
    if (!m_pItemData || m_bAnswered) return;
    SFXMgr::S()->Basic(BasicSound::Tap);
    int slot = GetUseToolADID();
    // The result can arrive after the dialog is gone, so the callback holds a handle and tests it
    // rather than capturing this.
    engine::Handle<UseToolDialog> self(this);
    // The slot is remembered only when the video started, because OnClosed uses it to decide
    // whether there is a listener to remove.
    if (ShopVideo::Start(slot, [self](bool result) {
            if (UseToolDialog* d = self.Get()) d->OnVideoResult(result);
        }))
        m_nListenerSlot = slot;
}

void UseToolDialog::OnVideoResult(bool result) {
    // A video without a reward leaves the dialog open for another choice. A reward that comes
    // after the player has already paid or closed is dropped, so it cannot grant a second use.
    if (!result || m_bAnswered) return;
    if (auto* data = DataManager::S()) data->AddDailyTaskProgress(ConstData::eDailyTaskType::WatchVideo, 6);
    if (auto* storage = PlayerStorageMgr::S()) storage->watchCoinVideoTime(ShopVideo::TimeText());
    Answer(true, "video");
}

void UseToolDialog::OnClickClose() {
    if (m_bAnswered) return;
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    Answer(false);
}
