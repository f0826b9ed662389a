#include "screens/BottomPanel.h"

#include "app/CommonDialog.h"
#include "app/PlayerStorageMgr.h"
#include "engine/Localization.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/SFXMgr.h"
#include "shop/UseToolDialog.h"
#include "table/GameMgr.h"
#include "table/GameUi.h"

using Kestrel::eGameMessage;
using Kestrel::eUICommonMessage;
using Kestrel::EventSystem;
using Kestrel::ObjectArray;
using Kestrel::OnEvent;

namespace {

constexpr const char* kHintPulseId = "BottomPanelHintPulse";

} // namespace

void BottomPanel::OnCreate() {
    if (m_buttonPlay) m_buttonPlay->onClick.Add(this, [this] { onClickPlay(); });
    if (m_buttonHint) m_buttonHint->onClick.Add(this, [this] { onClickHint(); });
    if (m_buttonUndo) {
        m_buttonUndo->onClick.Add(this, [this] { onClickUndo(); });
        m_buttonUndo->onPressStart.Add(this, [this] { onTriggerPress(true); });
        m_buttonUndo->onPressEnd.Add(this, [this] { onTriggerPress(false); });
    }
    if (m_buttonMenu) m_buttonMenu->onClick.Add(this, [this] { onClickMenu(); });
    if (m_buttonMagic) m_buttonMagic->onClick.Add(this, [this] { onClickMagic(); });
    if (m_buttonShuffle) m_buttonShuffle->onClick.Add(this, [this] { onClickShuffle(); });
    if (m_buttonHelp) m_buttonHelp->onClick.Add(this, [this] { onClickHelp(); });
    auto* bus = EventSystem::S();
    bus->Register(eUICommonMessage::RefreshItemCount, OnEvent(this, &BottomPanel::recvRefreshItemCount));
    bus->Register(eUICommonMessage::ChangeStatus, OnEvent(this, &BottomPanel::recvChangeStatus));
    bus->Register(eGameMessage::TriggerAutoHint, OnEvent(this, &BottomPanel::recvTriggerAutoHint));
}

void BottomPanel::OnDestroy() {
    auto* bus = EventSystem::S();
    bus->UnRegister(eUICommonMessage::ChangeStatus, OnEvent(this, &BottomPanel::recvChangeStatus));
    bus->UnRegister(eGameMessage::TriggerAutoHint, OnEvent(this, &BottomPanel::recvTriggerAutoHint));
    bus->UnRegister(eUICommonMessage::RefreshItemCount, OnEvent(this, &BottomPanel::recvRefreshItemCount));
    engine::Tweens::Kill(kHintPulseId);
}

void BottomPanel::recvChangeStatus(int, const ObjectArray&) {
    auto* mgr = GameMgr::Peek();
    bool inGame = mgr && mgr->IsInGame();
    bool tutorial = mgr && mgr->isInTutorial;
    if (inGame && tutorial) {
        GameUi::SetActive(m_goHome, false);
        GameUi::SetActive(m_goInGame, false);
    } else {
        GameUi::SetActive(m_goHome, !inGame);
        GameUi::SetActive(m_goInGame, inGame);
        if (inGame) {
            RefreshToolCount(ConstData::eItemID::Magic);
            RefreshToolCount(ConstData::eItemID::Shuffle);
        }
    }
    if (!inGame) StopHintPulse();
}

void BottomPanel::ForceHideInGame() {
    GameUi::SetActive(m_goInGame, false);
}

void BottomPanel::Reactive() {
    auto* mgr = GameMgr::Peek();
    if (!mgr || !mgr->IsInGame() || !m_goInGame) return;
    m_goInGame->SetActive(false);
    m_goInGame->SetActive(true);
}

float BottomPanel::GetInGamePanelHeight(bool withADButtons) {
    if (!m_goInGame) return Owner().Position().y;
    auto* rect = engine::RectTransform::Of(m_goInGame.Get());
    float height = rect ? rect->Size().y : 0;
    float y = m_goInGame->LocalPosition().y + height - 20 + (withADButtons ? 100.0f : 0.0f);
    engine::Vec3 local = m_goInGame->LocalPosition();
    engine::SceneObject* parent = m_goInGame->Parent();
    engine::Vec3 world = parent ? parent->TransformPoint({local.x, y, 0}) : engine::Vec3{local.x, y, 0};
    return world.y;
}

void BottomPanel::onClickPlay() {
    if (auto* mgr = GameMgr::S()) mgr->StartGame(eGameDealType::Play, 0, 0, -1);
}

void BottomPanel::onClickHint() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    StopHintPulse();
    EventSystem::S()->Send(eGameMessage::ClickShowHint);
}

void BottomPanel::onClickUndo() {
    EventSystem::S()->Send(eGameMessage::ClickUndo);
}

void BottomPanel::onTriggerPress(bool start) {
    EventSystem::S()->Send(eGameMessage::PressUndo, ObjectArray{std::any(start)});
}

void BottomPanel::onClickMenu() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    GameUi::OpenDialog(GameUi::Dialog::BackDialog, nullptr);
}

void BottomPanel::StopHintPulse() {
    engine::Tweens::Kill(kHintPulseId);
    if (m_goHintIcon) m_goHintIcon->SetLocalScale({1, 1, 1});
    if (m_imageHintLight) m_imageHintLight->color({1, 1, 1, 0});
}

void BottomPanel::recvTriggerAutoHint(int, const ObjectArray& param) {
    auto* mgr = GameMgr::Peek();
    if (!mgr || !mgr->IsInGame() || !m_goInGame || !m_goInGame->ActiveSelf()) return;
    bool on = false;
    if (!param.empty())
        if (auto* b = std::any_cast<bool>(&param[0])) on = *b;
    StopHintPulse();
    if (!on) return;
    if (m_imageHintLight)
        engine::Tweens::Fade(*m_imageHintLight, 1, 0.5)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(kHintPulseId);
    if (m_goHintIcon)
        engine::Tweens::Scale(*m_goHintIcon, 1.1f, 0.5)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(kHintPulseId);
}

void BottomPanel::onClickMagic() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    auto* mgr = GameMgr::Peek();
    if (mgr && mgr->CanUseMagic()) {
        UseToolDialog::Open(ConstData::eItemID::Magic, false);
        return;
    }
    EventSystem::S()->Send(eGameMessage::TriggerMoveHint,
                           ObjectArray{std::any(true), std::any(engine::Localization::Translate("Draw"))});
}

void BottomPanel::onClickShuffle() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    auto* mgr = GameMgr::Peek();
    if (mgr && mgr->CanUseShuffle()) UseToolDialog::Open(ConstData::eItemID::Shuffle, false);
}

void BottomPanel::onClickHelp() {
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    CommonDialog::Show(
        std::string("Tutorial"), std::string("Do you want end this deal and start the tutorial"),
        std::string("Start"),
        [] {
            if (auto* mgr = GameMgr::S()) mgr->ShowTutorial();
        },
        false);
}

void BottomPanel::recvRefreshItemCount(int, const ObjectArray& param) {
    if (param.empty()) return;
    if (auto* id = std::any_cast<ConstData::eItemID>(&param[0])) RefreshToolCount(*id);
}

void BottomPanel::RefreshToolCount(ConstData::eItemID id) {
    engine::Text* text = id == ConstData::eItemID::Magic     ? m_textMagicCount.Get()
                         : id == ConstData::eItemID::Shuffle ? m_textShuffleCount.Get()
                                                             : nullptr;
    if (!text) return;
    auto* storage = PlayerStorageMgr::S();
    int count = storage ? storage->GetItemCount(id) : 0;
    text->text(std::to_string(count));
    // The badge shows only when the player owns some.
    if (engine::SceneObject* badge = text->Owner().Parent()) badge->SetActive(count != 0);
}
