/*
 * Connects the option rows of a settings screen to the stored options. A tap writes the new value,
 * repaints its row from storage and, depending on the option and the two message flags, announces
 * the change. The toggle groups also remember the index last shown, which separates a real change
 * from a repeated one. Wire has to run before the refreshes, because they register the toggle
 * listeners under the owner it stores.
 */
#include "screens/SettingOptions.h"

#include "app/PlayerStorageMgr.h"
#include "framework/EventSystem.h"
#include "framework/HapticMgr.h"
#include "framework/SFXMgr.h"
#include "screens/ScreenNav.h"
#include "screens/SettingSwitch.h"
#include "table/GameData.h"
#include "table/GameMgr.h"

using Kestrel::ePropertyMessage;
using Kestrel::EventSystem;

namespace {

void Paint(const engine::Handle<engine::Button>& row, bool on) {
    if (row) SettingSwitch::Paint(&row->Owner(), on);
}

PlayerStorageMgr& Storage() {
    return *PlayerStorageMgr::S();
}

// The first toggle that is on, in list order; -1 for none.
int FirstOn(const std::vector<engine::Handle<engine::Toggle>>& toggles) {
    // Empty handles are passed over but still count as positions, so the result stays a valid list
    // index.
    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i] && toggles[i]->isOn()) return static_cast<int>(i);
    return -1;
}

} // namespace

float SettingOptions::SpeedOfIndex(int index) {
    return index == 0 ? 0.5f : index == 2 ? 1.5f : 1.0f;
}

int SettingOptions::IndexOfSpeed(float speed) {
    // Exact comparison works because 0.5 and 1.5 have exact float forms. Any other stored speed
    // falls to index 1, the normal one.
    if (speed == 0.5f) return 0;
    if (speed == 1.5f) return 2;
    return 1;
}

void SettingOptions::Wire(const void* owner) {
    m_owner = owner;
    auto wire = [owner, this](engine::Handle<engine::Button>& b, void (SettingOptions::*handler)()) {
        // The handlers capture this object, so it must live as long as the buttons can call them.
        if (b) b->onClick.Set(owner, [this, handler] { (this->*handler)(); });
    };
    wire(m_buttonSound, &SettingOptions::onClickSound);
    wire(m_buttonHaptic, &SettingOptions::onClickHaptic);
    wire(m_buttonDrawThree, &SettingOptions::onClickDrawThree);
    wire(m_buttonHand, &SettingOptions::onClickHand);
    wire(m_buttonAutoHint, &SettingOptions::onClickAutoHint);
}

void SettingOptions::RefreshAll() {
    RefreshSound();
    RefreshHaptic();
    RefreshDrawThree();
    RefreshHand();
    RefreshAutoHint();
    RefreshCardSize();
    RefreshAnimationSpeed();
}

void SettingOptions::RefreshSound() {
    Paint(m_buttonSound, Storage().isOpenSound());
}
void SettingOptions::RefreshHaptic() {
    Paint(m_buttonHaptic, HapticMgr::S()->optionEnable());
}
void SettingOptions::RefreshDrawThree() {
    Paint(m_buttonDrawThree, Storage().isDrawThreeCard());
}
void SettingOptions::RefreshHand() {
    // On is right-handed play.
    Paint(m_buttonHand, !Storage().isUseLeftHand());
    // In this mode the message goes out on every refresh, including the one in RefreshAll.
    if (handRefreshSendsMessage) EventSystem::S()->Send(ePropertyMessage::ChangeLeftOrRightHand);
}
void SettingOptions::RefreshAutoHint() {
    Paint(m_buttonAutoHint, Storage().isAutoHint());
}

void SettingOptions::Detach(std::vector<engine::Handle<engine::Toggle>>& toggles, const void* owner) {
    for (auto& t : toggles)
        if (t) t->onValueChanged.Remove(owner);
}

void SettingOptions::RefreshCardSize() {
    // Listeners come off before the toggle is set and go back on afterwards; otherwise showing the
    // stored value would call the change handler as if the player had tapped.
    Detach(m_toggleCardSize, m_owner);
    int index = Storage().isLargerTextCard() ? 1 : 0;
    if (index < static_cast<int>(m_toggleCardSize.size()) && m_toggleCardSize[index])
        m_toggleCardSize[index]->isOn(true);
    m_cardSizeIndex = index;
    for (auto& t : m_toggleCardSize)
        if (t) t->onValueChanged.Add(m_owner, [this](bool on) { OnCardSizeToggle(on); });
}

void SettingOptions::RefreshAnimationSpeed() {
    Detach(m_toggleAnimationSpeed, m_owner);
    int index = IndexOfSpeed(Storage().animationSpeed());
    if (index < static_cast<int>(m_toggleAnimationSpeed.size()) && m_toggleAnimationSpeed[index])
        m_toggleAnimationSpeed[index]->isOn(true);
    // Recorded before the listeners return, so they compare against what is now shown: a stored
    // 1.5 gives index 2.
    m_speedIndex = index;
    for (auto& t : m_toggleAnimationSpeed)
        if (t) t->onValueChanged.Add(m_owner, [this](bool on) { OnSpeedToggle(on); });
}

void SettingOptions::OnCardSizeToggle(bool on) {
    // A switch of choice can report both the toggle going off and the one going on; only the
    // latter is acted on.
    if (!on) return;
    int index = FirstOn(m_toggleCardSize);
    // No toggle on, or the one already shown, means nothing to store, play or send.
    if (index < 0 || index == m_cardSizeIndex) return;
    SFXMgr::S()->Basic(BasicSound::Tap);
    Storage().isLargerTextCard(index == 1);
    RefreshCardSize();
    if (cardSizeSendsMessage) EventSystem::S()->Send(ePropertyMessage::ChangeCardSize);
}

void SettingOptions::OnSpeedToggle(bool on) {
    if (!on) return;
    int index = FirstOn(m_toggleAnimationSpeed);
    if (index < 0 || index == m_speedIndex) return;
    SFXMgr::S()->Basic(BasicSound::Tap);
    Storage().animationSpeed(SpeedOfIndex(index));
    RefreshAnimationSpeed();
    EventSystem::S()->Send(ePropertyMessage::ChangeAnimationSpeed);
}

void SettingOptions::onClickSound() {
    Storage().isOpenSound(!Storage().isOpenSound());
    SFXMgr::S()->Basic(BasicSound::Tap);
    RefreshSound();
}

void SettingOptions::onClickHaptic() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    HapticMgr::S()->optionEnable(!HapticMgr::S()->optionEnable());
    RefreshHaptic();
}

void SettingOptions::onClickDrawThree() {
    Storage().isDrawThreeCard(!Storage().isDrawThreeCard());
    SFXMgr::S()->Basic(BasicSound::Tap);
    RefreshDrawThree();
    // The option is already stored at this point, so the check compares the running deal with the
    // new mode.
    CheckDrawModeMidDeal();
}

void SettingOptions::onClickHand() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    Storage().isUseLeftHand(!Storage().isUseLeftHand());
    RefreshHand();
    // Sent here only if RefreshHand did not just send it, so a tap announces the change once in
    // either mode.
    if (!handRefreshSendsMessage) EventSystem::S()->Send(ePropertyMessage::ChangeLeftOrRightHand);
}

void SettingOptions::onClickAutoHint() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    Storage().isAutoHint(!Storage().isAutoHint());
    RefreshAutoHint();
    EventSystem::S()->Send(ePropertyMessage::ChangeAutoHint);
}

bool SettingOptions::CheckDrawModeMidDeal() {
    GameMgr* mgr = GameMgr::Peek();
    if (!mgr || !mgr->IsInGame() || !mgr->m_pGameData) return false;
    // GameDifficulty is compared as the number of cards drawn. With draw three now on and a deal
    // of 1 running, 3 differs from 1 and the confirmation opens; switching back to the deal's own
    // mode opens nothing.
    int wanted = Storage().isDrawThreeCard() ? 3 : 1;
    if (mgr->m_pGameData->GameDifficulty() == wanted) return false;
    return ScreenNav::OpenDialog(Kestrel::eUIClassName::CommitOptionDialog) != nullptr;
}
