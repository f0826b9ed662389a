#pragma once
// The screens that the game controller and the end-of-game screens open and close, by their
// interface class ids, in one place: the persistent panels, the hint bar, the input block and
// the dialogs of the end of a deal.
#include "engine/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TopPanel;
class BottomPanel;
class BestScoreDialog;

class GameUi {
public:
    // Shows or hides an object of a screen when it is still there.
    static void SetActive(const engine::Handle<engine::SceneObject>& o, bool active) {
        if (o) o->SetActive(active);
    }

    // Interface class ids (the values of the interface class enumeration).
    enum class Panel : int {
        BlockPanel = 1,
        BottomPanel = 2,
        TopPanel = 3,
        GameHintPanel = 4,
        PausePanel = 14
    };
    enum class Dialog : int {
        BackDialog = 9,
        BestScoreDialog = 13,
        LevelUpDialog = 16,
        CommonDialog = 17,
        DailyChallengeSuccessDialog = 19,
        DailyChallengeDateDialog = 20,
        ResultDialog = 25,
        ResultRewardDialog = 26,
        GameRuleDialog = 29,
        ScoreRuleDialog = 30,
        InGameBagDialog = 35,
        DailyStatisticsDialog = 40,
        SolitaireDailyStatisticsDialog = 41,
        UseToolDialog = 63,
    };
    using OpenCallback = std::function<void(engine::SceneObject*)>;

    // The game scene's interface manager is there (screens can be opened).
    static bool Available();
    // The interface manager in use (0 without one); a new load of the game scene makes a new one.
    static uint64_t CurrentUiId();

    // Persistent panel of the game scene: the open one, else created (the callback runs only then).
    static engine::SceneObject* OpenPersistentPanel(Panel panel, OpenCallback callback);
    static TopPanel* Top();
    static BottomPanel* Bottom();
    // BottomPanel.GetInGamePanelHeight: world y of the top of the bar's in-game group (with the
    // tool buttons' room when asked); none while the bar is not open.
    static std::optional<float> InGamePanelHeight(bool withADButtons);
    static void TriggerBlockPanel(bool open, std::function<void()> onTap = nullptr);

    static void OpenHintBar();
    static void CloseHintBar();
    static bool HintBarOpen();

    // Opens (or hands back the open one and runs the callback again); null when it cannot be made.
    static engine::SceneObject* OpenDialog(Dialog dialog, OpenCallback callback);
    static void CloseDialog(Dialog dialog);
    static bool IsDialogOpen(Dialog dialog);
    static engine::SceneObject* OpenedDialog(Dialog dialog);
    // DailyChallengeDateDialog.ForceClose: a touch on the table sends the date banner away early.
    static void ForceCloseChallengeDate();

    // The best-score dialog in its record display; false when it cannot be opened.
    static bool OpenBestScoreRecords(int recordType);
    template <class E> static bool OpenBestScoreRecords(E type) {
        return OpenBestScoreRecords(static_cast<int>(type));
    }

    // Full-screen system panel (the pause screen).
    static engine::SceneObject* OpenSystemPanel(Panel panel, OpenCallback callback);
    static void CloseSystemPanel(Panel panel);

    // Flies the experience icon from start to end (world points).
    static void FlyExpIcon(engine::Vec3 start, engine::Vec3 end);

    // Reloads the game scene through the scene transition.
    static void ReloadGameScene();

    // Points the table engine's calls into the screens, the sound, haptics, analytics and the
    // tasks at the services of the game scene (only the calls nobody has pointed elsewhere). The
    // table's input block stays with the table itself: it ignores touches while it deals.
    static void WireTableHooks();
};
