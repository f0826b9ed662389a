/*
 * Connects the card table with the panel manager, sounds, haptics, analytics and ads. The panel
 * and dialog functions ask for the current UIMgr on each call instead of keeping a pointer, and
 * without one they do nothing or return null, false, zero or nullopt. WireTableHooks offers such
 * services as callbacks in TableHooks, with plain strings and numbers for many of the arguments,
 * and translates these into the enums and calls of the services.
 */
#include "table/GameUi.h"

#include "ads/ButtonSpin.h"
#include "ads/PopBreakDialog.h"
#include "app/DataManager.h"
#include "app/LoadingTransition.h"
#include "app/QoGameConfig.h"
#include "app/UIDialog.h"
#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/HapticMgr.h"
#include "framework/SFXMgr.h"
#include "meta/DailyChallengePanel.h"
#include "meta/TasksMgr.h"
#include "native/QoAdjust.h"
#include "native/QoStaRecord.h"
#include "native/TAData.h"
#include "screens/BottomPanel.h"
#include "screens/TopPanel.h"
#include "shop/UseToolDialog.h"
#include "table/BestScoreDialog.h"
#include "table/GameArt.h"
#include "table/TableHooks.h"

namespace {

using Kestrel::eUIClassName;

// The cast keeps the number, so Panel and Dialog values must equal those of eUIClassName for the
// same screen.
eUIClassName Name(GameUi::Panel p) {
    return static_cast<eUIClassName>(static_cast<int>(p));
}
eUIClassName Name(GameUi::Dialog d) {
    return static_cast<eUIClassName>(static_cast<int>(d));
}

} // namespace

bool GameUi::Available() {
    return UIMgr::Current() != nullptr;
}

uint64_t GameUi::CurrentUiId() {
    UIMgr* ui = UIMgr::Current();
    // 0 stands for no manager, so a caller can compare ids without holding a pointer.
    return ui ? ui->InstanceId() : 0;
}

engine::SceneObject* GameUi::OpenPersistentPanel(Panel panel, OpenCallback callback) {
    UIMgr* ui = UIMgr::Current();
    // Without a manager the callback is dropped uncalled, so callers cannot count on it running.
    return ui ? ui->OpenDontDestroyPanel(Name(panel), std::move(callback)) : nullptr;
}

TopPanel* GameUi::Top() {
    UIMgr* ui = UIMgr::Current();
    // Null has two causes here: the panel is not open, or its object lacks the component.
    engine::SceneObject* o = ui ? ui->GetOpenedUIPanelByName(eUIClassName::TopPanel) : nullptr;
    return o ? o->GetComponent<TopPanel>() : nullptr;
}

BottomPanel* GameUi::Bottom() {
    UIMgr* ui = UIMgr::Current();
    engine::SceneObject* o = ui ? ui->GetOpenedUIPanelByName(eUIClassName::BottomPanel) : nullptr;
    return o ? o->GetComponent<BottomPanel>() : nullptr;
}

std::optional<float> GameUi::InGamePanelHeight(bool withADButtons) {
    BottomPanel* bottom = Bottom();
    // nullopt keeps a missing bottom panel apart from a real height of zero.
    if (!bottom) return std::nullopt;
    return bottom->GetInGamePanelHeight(withADButtons);
}

void GameUi::TriggerBlockPanel(bool open, std::function<void()> onTap) {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    ui->TriggerBlockPanel(open, std::move(onTap));
}

void GameUi::OpenHintBar() {
    if (UIMgr* ui = UIMgr::Current()) ui->OpenGamePanel(eUIClassName::GameHintPanel);
}

void GameUi::CloseHintBar() {
    if (UIMgr* ui = UIMgr::Current()) ui->CloseGamePanel(eUIClassName::GameHintPanel);
}

bool GameUi::HintBarOpen() {
    UIMgr* ui = UIMgr::Current();
    return ui && ui->GetOpenedUIPanelByName(eUIClassName::GameHintPanel);
}

engine::SceneObject* GameUi::OpenDialog(Dialog dialog, OpenCallback callback) {
    UIMgr* ui = UIMgr::Current();
    return ui ? ui->OpenUIDialog(Name(dialog), std::move(callback)) : nullptr;
}

void GameUi::CloseDialog(Dialog dialog) {
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Name(dialog));
}

bool GameUi::IsDialogOpen(Dialog dialog) {
    return OpenedDialog(dialog) != nullptr;
}

void GameUi::ForceCloseChallengeDate() {
    engine::SceneObject* banner = OpenedDialog(Dialog::DailyChallengeDateDialog);
    // Does nothing if the date dialog is not open, so it can be called without asking first.
    if (auto* date = banner ? banner->GetComponent<DailyChallengeDateDialog>() : nullptr) date->ForceClose();
}

engine::SceneObject* GameUi::OpenedDialog(Dialog dialog) {
    UIMgr* ui = UIMgr::Current();
    return ui ? ui->GetOpenedDialogByName(Name(dialog)) : nullptr;
}

bool GameUi::OpenBestScoreRecords(int recordType) {
    bool shown = false;
    // The lambda captures locals by reference, so it has to run before OpenDialog returns. The
    // result is true only if the dialog came with its component and was given the records.
    OpenDialog(Dialog::BestScoreDialog, [&](engine::SceneObject* o) {
        auto* best = o ? o->GetComponent<BestScoreDialog>() : nullptr;
        if (!best) return;
        best->ShowNewRecords(recordType);
        shown = true;
    });
    return shown;
}

engine::SceneObject* GameUi::OpenSystemPanel(Panel panel, OpenCallback callback) {
    UIMgr* ui = UIMgr::Current();
    return ui ? ui->OpenUIPanel(Name(panel), std::move(callback), true) : nullptr;
}

void GameUi::CloseSystemPanel(Panel panel) {
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIPanel(Name(panel), false, true);
}

void GameUi::FlyExpIcon(engine::Vec3 start, engine::Vec3 end) {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    ui->ShowGetCoinsFlyCoinsIconToTop(start, end, GameArt::ExpIcon());
}

void GameUi::ReloadGameScene() {
    // Goes through the loading transition when there is one; otherwise the scene is loaded
    // directly, so the reload still happens.
    if (LoadingTransition* transition = LoadingTransition::S())
        transition->TransitionSceneAsync("game", nullptr);
    else
        engine::Runtime::Get().LoadScene("game");
}

void GameUi::WireTableHooks() {
    // Each hook is filled only while empty. A hook set earlier keeps its function, and a second
    // call to WireTableHooks changes nothing that is already wired.
    auto& h = TableHooks::Get();
    if (!h.openDialogs) h.openDialogs = [] { return UIDialog::GetPops(); };
    if (!h.triggerBlockPanel)
        h.triggerBlockPanel = [](bool on, std::function<void()> onTap) {
            // The hooks look up the manager when they are called, not when they are wired, so they
            // keep working after the manager is replaced.
            TriggerBlockPanel(on, std::move(onTap));
        };
    if (!h.showGrayPanel)
        h.showGrayPanel = [](double seconds) {
            if (UIMgr* ui = UIMgr::Current()) ui->ShowGrayPanel(static_cast<float>(seconds));
        };
    if (!h.hideBottomBarInGame)
        h.hideBottomBarInGame = [] {
            if (auto* bottom = Bottom()) bottom->ForceHideInGame();
        };
    if (!h.openMagicWandOffer)
        h.openMagicWandOffer = [](bool lost) { UseToolDialog::Open(ConstData::eItemID::Magic, lost); };
    if (!h.localize)
        h.localize = [](const std::string& term) { return engine::Localization::Translate(term); };
    if (!h.playCardSound)
        h.playCardSound = [](const std::string& name) {
            // Static, so the table is set up once and not at each sound. A new card sound needs a
            // row here, or its name ends in the warning below.
            static const std::pair<const char*, CardSound> kSounds[] = {
                {"DealOneRow", CardSound::DealOneRow},
                {"Move", CardSound::Move},
                {"Error", CardSound::Error},
                {"Hint", CardSound::Hint},
                {"WinAnimation", CardSound::WinAnimation}};
            // A refused undo answers with the interface's tap.
            if (name == "Tap") return SFXMgr::S()->Basic(BasicSound::Tap);
            for (auto& [n, sound] : kSounds)
                if (name == n) return SFXMgr::S()->Card(sound);
            engine::Log::Warning("sound", "no card sound named " + name);
        };
    // The count and the player below read the same clip list, so indexes from 0 to count - 1 are
    // playable; with 8 clips that is 0 to 7.
    if (!h.foundationSoundCount)
        h.foundationSoundCount = [] { return static_cast<int>(GameArt::FoundationSounds().size()); };
    if (!h.playFoundationSound)
        h.playFoundationSound = [](int index) {
            const auto& clips = GameArt::FoundationSounds();
            // An index outside the list is silently ignored, which also covers an empty list.
            if (index < 0 || index >= static_cast<int>(clips.size())) return;
            // The sound manager is the fallback, so the clip is also played without a panel
            // manager.
            if (UIMgr* ui = UIMgr::Current())
                ui->PlaySound(clips[static_cast<size_t>(index)]);
            else
                SFXMgr::S()->PlaySound(clips[static_cast<size_t>(index)]);
        };
    if (!h.haptic)
        h.haptic = [](const std::string& kind) {
            // Any kind other than Succeed or Error, even an unknown one, gives the light Tap.
            HapticType type = kind == "Succeed" ? HapticType::Succeed
                              : kind == "Error" ? HapticType::Error
                                                : HapticType::Tap;
            HapticMgr::S()->Occurre(type);
        };
    if (!h.setHapticsActive) h.setHapticsActive = [](bool active) { HapticMgr::S()->Active(active); };
    if (!h.adjustFinishGame)
        h.adjustFinishGame = [](bool win, bool magic) { QoAdjust::FinishGame(win, magic); };
    if (!h.adjustBuyPoint)
        h.adjustBuyPoint = [](const std::string& point) {
            // Matches only these two names; another point reports nothing.
            if (point == "IS") QoAdjust::OnBuyPointIS();
            if (point == "TJ") QoAdjust::OnBuyPointTJ();
        };
    if (!h.levelPassed) h.levelPassed = [](int level) { QoStaRecord::OnEventLevelPassed(level); };
    if (!h.tasksLevelUp)
        h.tasksLevelUp = [] {
            // Level-ups are passed on only while there is a tasks manager.
            if (auto* tasks = TasksMgr::S()) tasks->OnLevelUp();
        };
    if (!h.sendEvent)
        h.sendEvent = [](const std::string& event, const nlohmann::ordered_json& fields) {
            TAData::Event::Send(event, fields);
        };
    if (!h.remoteLevel)
        h.remoteLevel = [](const std::string& name, int defaultValue) {
            QoGameConfig* config = QoGameConfig::Current();
            // The caller's default comes back both without a configuration and for a name not
            // listed below.
            if (!config) return defaultValue;
            if (name == "OfferWallLevelIS") return config->GetOfferWallLevelIS();
            if (name == "OfferWallLevelTJ") return config->GetOfferWallLevelTJ();
            return defaultValue;
        };
    if (!h.inGameSpinGuideDue)
        h.inGameSpinGuideDue = [] {
            DataManager* data = DataManager::S();
            // Without player data the guide counts as not due.
            return data && data->NeedShowForceGuide(ConstData::eForceGuides::InGameSpinFreeAD);
        };
    if (!h.hasInGameSpin) h.hasInGameSpin = [] { return ButtonSpin::spinInGame() != nullptr; };
    if (!h.inGameSpinAvailable)
        h.inGameSpinAvailable = [] {
            ButtonSpin* spin = ButtonSpin::spinInGame();
            // A missing spin button counts as unavailable, so this answer needs no earlier call to
            // hasInGameSpin.
            return spin && spin->IsAvailable();
        };
    if (!h.inGameSpinShowedBox)
        h.inGameSpinShowedBox = [] { return ButtonSpin::IsShowedBoxToSpinAnimation(); };
    if (!h.activateInGameSpin)
        h.activateInGameSpin = [] {
            if (ButtonSpin* spin = ButtonSpin::spinInGame()) spin->Active();
        };
    if (!h.openPopBreakDialog)
        h.openPopBreakDialog = [](float x, float y) {
            UIMgr* ui = UIMgr::Current();
            if (!ui) return;
            // The position is captured by value, so the callback does not depend on this call's
            // arguments. If the dialog lacks its component, it opens without a start position
            // being set.
            ui->OpenUIDialog(eUIClassName::PopBreakDialog, [x, y](engine::SceneObject* o) {
                if (auto* dialog = o ? o->GetComponent<PopBreakDialog>() : nullptr)
                    dialog->SetPopBoxStartPosition({x, y, 0}, {0, 0, 0});
            });
        };
}
