/*
 * Runs the reward box and the dialog around it, from the count-up to the payout. OnStart creates
 * the box under the dialog and passes it the multiple and a callback; the box's animation events
 * then drive the count, and its last step calls back to reveal the watch and close buttons. A
 * successful video replaces those two with the claim button. Claiming and closing both end in
 * Finish, which reports to the dialog's owner and closes it. The multiple has to be set before
 * OnStart, because the box takes its copy there.
 */
#include "shop/ResultRewardDialog.h"

#include "ads/ADMgr.h"
#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "app/ResMgr.h"
#include "app/UIMgr.h"
#include "engine/Animator.h"
#include "engine/Localization.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "framework/EventSystem.h"
#include "framework/Log.h"
#include "framework/SFXMgr.h"
#include "shop/ShopVideo.h"

using Kestrel::eUIClassName;

namespace {

// An empty handle is skipped, so a template may leave the widget out.
template <class T> void SetShown(const engine::Handle<T>& h, bool on) {
    if (h) h->Owner().SetActive(on);
}

} // namespace

// ---------------------------------------------------------------- the box

void ResultBonusBoxBehaviour::OnCreate() {
    DefineMethod("AppearOverCallBack", [this] { AppearOverCallBack(); });
    DefineMessage("ScaleNumberCallBack", [this](const std::string& arg) {
        // Text that is no number, or one too large for an int, counts as the end step -1, so the
        // dialog still gets its buttons. Parsing stops at the first character that is no digit:
        // "3x" gives 3.
        int step = -1;
        try {
            step = std::stoi(arg);
        } catch (...) {
            step = -1;
        }
        ScaleNumberCallBack(step);
    });
}

// Has to run before the animation events arrive, since they use the multiple and the callback
// stored here. Both texts start at the base reward of 25.
void ResultBonusBoxBehaviour::SetData(int multiples, std::function<void()> callback) {
    m_nMultiples = multiples;
    m_callBackkOnAnimatorOver = std::move(callback);
    engine::SpritePtr coin;
    if (ResMgr* res = ResMgr::S()) coin = res->GetCoinIcon().MakeSprite();
    for (auto& icon : m_imageRewardIcons)
        if (icon && coin) {
            icon->sprite(coin);
            // Called after the sprite is set, because the native size comes from the sprite.
            icon->SetNativeSize();
        }
    if (m_textBaseCount) m_textBaseCount->text(std::to_string(kBaseCoins));
    if (m_textRewardCount) m_textRewardCount->text("+" + std::to_string(kBaseCoins));
}

void ResultBonusBoxBehaviour::AppearOverCallBack() {
    // A multiple of 5 has its own animation; every other value, such as the dialog's default 7,
    // plays the second one. ScaleNumberCallBack makes the same choice for the waiting animation,
    // so the two must change together.
    if (auto* animator = Owner().GetComponent<engine::Animator>())
        animator->Play(m_nMultiples == 5 ? "ResultBonusBox1Turn4" : "ResultBonusBox1Turn6");
}

void ResultBonusBoxBehaviour::ScaleNumberCallBack(int step) {
    // A step is the multiple reached so far: step 3 shows "+75". Only -1 goes on to the waiting
    // animation and the callback.
    if (step != -1) {
        SFXMgr::S()->Effect(EffectSound::KnockSeal);
        if (m_textRewardCount) m_textRewardCount->text("+" + std::to_string(step * kBaseCoins));
        return;
    }
    if (auto* animator = Owner().GetComponent<engine::Animator>())
        animator->Play(m_nMultiples == 5 ? "ResultBonusBoxWaiting1" : "ResultBonusBoxWaiting2");
    if (m_callBackkOnAnimatorOver) m_callBackkOnAnimatorOver();
}

// ---------------------------------------------------------------- the dialog

void ResultRewardDialog::SetCloseCallback(CloseCallback callback) {
    // The multiple is drawn again here, so one changed just before this call shows up at once.
    m_onCloseRewardCallBack = std::move(callback);
    ShowMultiples();
}

void ResultRewardDialog::ShowMultiples() {
    // Without the multiplier's picture its number stands in the picture's place.
    if (m_textMultiples) m_textMultiples->text("x" + std::to_string(m_nMultiples));
    // A multiple of 7 looks for "starbox_shuzi_7". The text is emptied only after a sprite was
    // made, so one of the two stays visible.
    if (m_imageMultiples)
        if (ResMgr* res = ResMgr::S())
            if (auto sprite =
                    res->GetBonusBoxSprite("starbox_shuzi_" + std::to_string(m_nMultiples)).MakeSprite()) {
                m_imageMultiples->sprite(sprite);
                m_imageMultiples->SetNativeSize();
                if (m_textMultiples) m_textMultiples->text("");
            }
    if (m_textHint)
        m_textHint->text(Kestrel::FormatArgs(engine::Localization::Translate("You get a chance"),
                                             {std::to_string(m_nMultiples)}));
}

void ResultRewardDialog::OnStart() {
    if (auto* storage = PlayerStorageMgr::S()) storage->countTimesOfResultBox(0);
    ShowMultiples();
    std::string name = ResMgr::GetBonusBoxTemplate(ResultBonusBoxBehaviour::kTemplate);
    // A configured box that is unnamed or not registered gives way to the built-in template.
    if (name.empty() || !engine::Templates::Has(name)) name = ResultBonusBoxBehaviour::kTemplate;
    if (engine::SceneObject* box = engine::Templates::Instantiate(name, m_boxContainer.Get())) {
        m_goRewardBox = box;
        if (auto* behaviour = box->GetComponent<ResultBonusBoxBehaviour>()) {
            // The callback holds a handle and not this, so a box that finishes after the dialog is
            // gone calls nothing.
            engine::Handle<ResultRewardDialog> self(this);
            behaviour->SetData(m_nMultiples, [self] {
                if (ResultRewardDialog* d = self.Get()) d->onAnimtorOver();
            });
        }
    }
    if (m_buttonWatch) m_buttonWatch->onClick.Set(this, [this] { OnClickWatch(); });
    if (m_buttonClose) m_buttonClose->onClick.Set(this, [this] { OnClickClose(); });
    if (m_buttonClaim) m_buttonClaim->onClick.Set(this, [this] { OnClickClaim(); });
    SetShown(m_buttonWatch, false);
    SetShown(m_buttonClose, false);
    SetShown(m_buttonClaim, false);
    // The title is shrunk to nothing rather than hidden, so that ShowTitle can scale it up.
    if (m_goTitle) m_goTitle->SetLocalScale({0, 0, 1});
    SetShown(m_textHint, false);
    SetShown(m_buttonRemoveAds, false);
    ADMgr::S()->PauseBbanner();
    m_bPausedBbanner = true;
    DefineMethod("PlayOpenBoxSound", [] { SFXMgr::S()->Effect(EffectSound::OpenBox); });
    DefineMethod("ShowTitle", [this] {
        // The tween is tied to the title so that onAnimtorOver can stop it by that target.
        if (m_goTitle) engine::Tweens::Scale(*m_goTitle, 1.0f, 0.5).SetTarget(m_goTitle.Get());
    });
    Invoke("PlayOpenBoxSound", 0.1);
    Invoke("ShowTitle", 1.5);
}

void ResultRewardDialog::onAnimtorOver() {
    SetShown(m_buttonWatch, true);
    SetShown(m_buttonClose, true);
    if (m_goTitle) {
        // The count may end while the title is still growing; the tween is stopped first, or it
        // would overwrite the final scale set below.
        engine::Tweens::KillTarget(*m_goTitle);
        m_goTitle->SetActive(true);
        m_goTitle->SetLocalScale({1, 1, 1});
    }
    SetShown(m_textHint, true);
}

void ResultRewardDialog::OnClickWatch() {
    if (m_bFinished) return;
    SFXMgr::S()->Basic(BasicSound::Tap);
    engine::Handle<ResultRewardDialog> self(this);
    // The listener flag is set only when Start returns true, so OnDestroy removes no listener that
    // this dialog did not add.
    if (ShopVideo::Start(kVideoSlot, [self](bool result) {
            if (ResultRewardDialog* d = self.Get()) d->OnVideoResult(result);
        }))
        m_bListening = true;
}

void ResultRewardDialog::OnVideoResult(bool result) {
    // A failed video changes nothing, and the watch button stays for another try. A repeated
    // success is ignored, so the daily task advances once.
    if (!result || m_bFinished || m_bWatchVideoSuccess) return;
    if (auto* data = DataManager::S()) data->AddDailyTaskProgress(ConstData::eDailyTaskType::WatchVideo, 6);
    m_bWatchVideoSuccess = true;
    SetShown(m_buttonWatch, false);
    SetShown(m_buttonClose, false);
    SetShown(m_buttonClaim, true);
    QoGameConfig* config = QoGameConfig::Current();
    SetShown(m_buttonRemoveAds, config && config->GetRemoveAdsButtonIsActive());
}

void ResultRewardDialog::OnClickClaim() {
    // Finish sets m_bFinished, so a second press cannot pay again.
    if (m_bFinished || !m_bWatchVideoSuccess) return;
    if (auto* data = DataManager::S()) {
        // The result dialog has paid the deal's 25 already: with it the box pays the multiple.
        data->AddCoinWithoutUIRefresh(-ResultBonusBoxBehaviour::kBaseCoins);
        // With a multiple of 7 this adds 175 after taking back 25: the player gains 150 here and
        // 175 for the deal in all.
        data->AddCoin(m_nMultiples * ResultBonusBoxBehaviour::kBaseCoins, true);
    }
    Finish();
}

void ResultRewardDialog::OnClickClose() {
    if (m_bFinished) return;
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    Finish();
}

void ResultRewardDialog::Finish() {
    // The flag is set and the callback moved out before it is called, so a press or a nested call
    // during the callback cannot run it twice. The member is set to null explicitly because a
    // moved-from std::function has no specified content.
    m_bFinished = true;
    CloseCallback callback = std::move(m_onCloseRewardCallBack);
    m_onCloseRewardCallBack = nullptr;
    if (callback) callback(m_bWatchVideoSuccess);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::ResultRewardDialog);
}

// Undoes only what was done: each flag guards its own step and is cleared afterwards, so the
// banner is resumed once per pause.
void ResultRewardDialog::OnDestroy() {
    CancelInvoke();
    if (m_bPausedBbanner) ADMgr::S()->ResumeBbanner();
    m_bPausedBbanner = false;
    if (m_bListening) ADMgr::S()->RemoveRewardVideoListener(kVideoSlot);
    m_bListening = false;
}
