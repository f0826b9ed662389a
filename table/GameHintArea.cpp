/*
 * Shows and hides the parts of the hint panel as messages ask, and turns its buttons into calls on
 * the game. OnCreate registers the message handlers and binds the buttons; OnDestroy takes the
 * same handlers off again. Handlers read their arguments by position through Param, and an
 * argument that is absent or of another type leaves the default, which for the show flags means
 * hidden. Both finish buttons end in one ClickAutoWin message, while restart and the win and lose
 * tests call the game controller.
 */
#include "table/GameHintArea.h"

#include "shop/UseToolDialog.h"

#include "app/PlayerStorageMgr.h"
#include "engine/Runtime.h"
#include "framework/SFXMgr.h"
#include "native/XkJni.h"
#include "table/ConstData.h"
#include "table/GameData.h"
#include "table/GameMgr.h"
#include "table/GameUi.h"

using Kestrel::eGameMessage;
using Kestrel::EventSystem;
using Kestrel::ObjectArray;
using Kestrel::OnEvent;

namespace {

// The pointer form of any_cast needs the exact type and gives null otherwise, so out keeps its old
// value. A sender has to wrap just the type read here: a std::string and not a character literal,
// a bool and not an int.
template <class T> bool Param(const ObjectArray& p, size_t i, T& out) {
    if (p.size() <= i) return false;
    if (auto* v = std::any_cast<T>(&p[i])) {
        out = *v;
        return true;
    }
    return false;
}

void Bind(const engine::Handle<engine::Button>& button, const void* owner, std::function<void()> fn) {
    if (button) button->onClick.Add(owner, std::move(fn));
}

} // namespace

void GameHintArea::OnCreate() {
    auto* bus = EventSystem::S();
    bus->Register(eGameMessage::TriggerMoveHint, OnEvent(this, &GameHintArea::recvTriggerMoveHint));
    bus->Register(eGameMessage::TriggerLoseHint, OnEvent(this, &GameHintArea::recvTriggerLoseHint));
    bus->Register(eGameMessage::TriggerFinishHint, OnEvent(this, &GameHintArea::recvTriggerFinishHint));
    bus->Register(eGameMessage::RefreshVegasUIPos, OnEvent(this, &GameHintArea::recvRefreshVegasUIPos));
    bus->Register(eGameMessage::RefreshPileCount, OnEvent(this, &GameHintArea::recvRefreshPileCount));
    Bind(m_buttonRestart, this, [this] { onClickRestart(); });
    Bind(m_buttonUseMagic, this, [this] { onClickUseMagic(); });
    Bind(m_buttonFinish, this, [this] { onClickFinish(); });
    Bind(m_buttonAutoFinish2, this, [this] { onClickFinish(); });
    Bind(m_buttonAutoFinishClose, this, [this] { onClickAutoFinishClose(); });
    Bind(m_buttonCheatAuto, this, [] { SFXMgr::S()->Basic(BasicSound::Tap); });
    Bind(m_buttonCheatWin, this, [this] { onClickCheatWin(); });
    Bind(m_buttonCheatLose, this, [this] { onClickCheatLose(); });
    GameUi::SetActive(m_goEditorObjects, XkJni::IsTestOn("TestButton"));
    Refresh();
}

// Puts the panel in its opening state. Without a controller or a deal the description is empty.
// The full finish form is made active under the hidden m_goCanFinish, so it is what appears when
// the offer is first sent.
void GameHintArea::Refresh() {
    auto* mgr = GameMgr::Peek();
    auto data = mgr ? mgr->GetGameData() : nullptr;
    if (m_textGameNumber) m_textGameNumber->text(data ? data->GameInfo() : "");
    if (m_textTotalGameCount)
        m_textTotalGameCount->text(
            std::to_string(PlayerStorageMgr::S() ? PlayerStorageMgr::S()->totalPlayCount() : 0));
    GameUi::SetActive(m_goTextHintBG, false);
    GameUi::SetActive(m_goLoseHint, false);
    GameUi::SetActive(m_goCanFinish, false);
    GameUi::SetActive(m_goAutoFinishFullType, true);
    GameUi::SetActive(m_goAutoFinishButtonType, false);
}

void GameHintArea::OnStart() {
    GameUi::SetActive(m_goAutoFinishFullType, true);
    GameUi::SetActive(m_goAutoFinishButtonType, false);
}

void GameHintArea::OnDestroy() {
    CancelInvoke();
    if (m_bApplicationQuit) return;
    auto* bus = EventSystem::S();
    // These calls must mirror the Register calls of OnCreate: a handler left on the bus would be
    // called on a destroyed panel.
    bus->UnRegister(eGameMessage::TriggerMoveHint, OnEvent(this, &GameHintArea::recvTriggerMoveHint));
    bus->UnRegister(eGameMessage::TriggerLoseHint, OnEvent(this, &GameHintArea::recvTriggerLoseHint));
    bus->UnRegister(eGameMessage::TriggerFinishHint, OnEvent(this, &GameHintArea::recvTriggerFinishHint));
    bus->UnRegister(eGameMessage::RefreshVegasUIPos, OnEvent(this, &GameHintArea::recvRefreshVegasUIPos));
    bus->UnRegister(eGameMessage::RefreshPileCount, OnEvent(this, &GameHintArea::recvRefreshPileCount));
}

// Takes the show flag and then the text. The text is read only when showing, so a hiding message
// may carry an empty one.
void GameHintArea::recvTriggerMoveHint(int, const ObjectArray& p) {
    bool show = false;
    Param(p, 0, show);
    if (show) {
        std::string text;
        Param(p, 1, text);
        if (m_textGameMoveHint) m_textGameMoveHint->text(text);
        if (m_goTextHintBG)
            if (auto* image = m_goTextHintBG->GetComponent<engine::Image>()) image->SetEnabled(true);
    }
    GameUi::SetActive(m_goTextHintBG, show);
    GameUi::SetActive(m_goGuideHintImage, false);
}

void GameHintArea::recvTriggerLoseHint(int, const ObjectArray& p) {
    bool show = false;
    Param(p, 0, show);
    GameUi::SetActive(m_goLoseHint, show);
}

void GameHintArea::recvTriggerFinishHint(int, const ObjectArray& p) {
    bool show = false;
    Param(p, 0, show);
    GameUi::SetActive(m_goCanFinish, show);
}

void GameHintArea::recvRefreshVegasUIPos(int, const ObjectArray& p) {
    // One two-component vector: a local point of "Canvas".
    engine::Vec2 at;
    if (!Param(p, 0, at) || !m_buttonUnlockPile) return;
    const float x = at.x, y = at.y;
    engine::SceneObject& button = m_buttonUnlockPile->Owner();
    // The point is local to the canvas, so the button hangs there while it is placed and then
    // returns to this panel without moving on the screen. The counter can take over the resulting
    // local position because the template makes both children of the panel.
    if (engine::SceneObject* canvas = engine::Runtime::Get().Find("Canvas")) {
        button.SetParent(canvas, false);
        button.SetLocalPosition({x, y, 0});
    }
    button.SetParent(&Owner(), true);
    if (m_textPileFlipCount) m_textPileFlipCount->Owner().SetLocalPosition(button.LocalPosition());
}

// Takes the counter's flag, the count and the unlock button's flag. A count of 2 shows "2/3"; a
// count of 0 leaves the text alone, so {false, 0, false} just hides both parts.
void GameHintArea::recvRefreshPileCount(int, const ObjectArray& p) {
    bool showCounter = false, showUnlock = false;
    int count = 0;
    Param(p, 0, showCounter);
    Param(p, 1, count);
    Param(p, 2, showUnlock);
    if (m_textPileFlipCount) {
        m_textPileFlipCount->Owner().SetActive(showCounter);
        if (count > 0) m_textPileFlipCount->text(std::to_string(count) + "/3");
    }
    if (m_buttonUnlockPile) m_buttonUnlockPile->Owner().SetActive(showUnlock);
}

void GameHintArea::onClickRestart() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    GameUi::SetActive(m_goLoseHint, false);
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    if (auto* mgr = GameMgr::S()) mgr->RestartGame(false, true);
}

void GameHintArea::onClickUseMagic() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    GameUi::SetActive(m_goLoseHint, false);
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    UseToolDialog::Open(ConstData::eItemID::Magic, false);
}

// Hides the whole offer, whichever of its two forms was pressed, before asking for the automatic
// finish.
void GameHintArea::onClickFinish() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    GameUi::SetActive(m_goCanFinish, false);
    EventSystem::S()->Send(eGameMessage::ClickAutoWin);
}

// Only the form changes, not the offer: m_goCanFinish stays as it is, so later offers come back as
// the small button until Refresh brings the full form back.
void GameHintArea::onClickAutoFinishClose() {
    GameUi::SetActive(m_goAutoFinishFullType, false);
    GameUi::SetActive(m_goAutoFinishButtonType, true);
}

void GameHintArea::onClickCheatWin() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    // The test row goes first, so the win cannot be pressed again while the deal is ending.
    GameUi::SetActive(m_goEditorObjects, false);
    if (auto* mgr = GameMgr::S()) mgr->EndGame(true, true, true);
}

void GameHintArea::onClickCheatLose() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    if (auto* mgr = GameMgr::S()) {
        // The deal is closed as lost before the menu opens, while it is still the deal in
        // progress.
        mgr->EndGame(false, true, true);
        mgr->EnterMainMenu(false);
    }
}
