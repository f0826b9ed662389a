#pragma once
// The names of every panel and dialog of the interface, by which screens are opened and closed,
// and the small registry of shared interface pieces.
#include <optional>
#include <string>
#include <string_view>

namespace Kestrel {

// BEGIN and END name no screen; the account dialogs follow END.
enum class eUIClassName : int {
    BEGIN = 0,
    BlockPanel = 1,
    BottomPanel = 2,
    TopPanel = 3,
    GameHintPanel = 4,
    DailyTaskDialog = 5,
    DailyTaskRewardDialog = 6,
    NameDialog = 7,
    SettingPanel = 8,
    BackDialog = 9,
    DailySignDialog = 10,
    DailySignDialogL = 11,
    RateDialog = 12,
    BestScoreDialog = 13,
    PausePanel = 14,
    PauseIOSPanel = 15,
    LevelUpDialog = 16,
    CommonDialog = 17,
    DailyChallengePanel = 18,
    DailyChallengeSuccessDialog = 19,
    DailyChallengeDateDialog = 20,
    MedalRoomDailog = 21,
    TrophyPanel = 22,
    BagPanel = 23,
    ShopPanel = 24,
    ResultDialog = 25,
    ResultRewardDialog = 26,
    GuideDialog = 27,
    CoinShopDialog = 28,
    GameRuleDialog = 29,
    ScoreRuleDialog = 30,
    LuckySpinPanel = 31,
    FlyBoxRewardDialog = 32,
    FBMessengerInviteDialog = 33,
    InGameSettingDialog = 34,
    InGameBagDialog = 35,
    MagicWandDialog = 36,
    CardFaceNewCardCommingDialog = 37,
    RetainLuckySpinDialog = 38,
    RetainChestDialog = 39,
    DailyStatisticsDialog = 40,
    SolitaireDailyStatisticsDialog = 41,
    NewUpdateDialog = 42,
    UpdateBonusDialog = 43,
    InGameSpinDialog = 44,
    TestDialog = 45,
    WinRecordingDialog = 46,
    DailyResignDialog = 47,
    AdBreakDialog = 48,
    IAPMegaBundleDialog = 49,
    CommitOptionDialog = 50,
    CrossPromotionDialog = 51,
    NewCityDialog = 52,
    CityPreviewPanel = 53,
    CityAnimationPreviewDialog = 54,
    LevelUpRewardDialog = 55,
    LevelUpClaimingDialog = 56,
    LanguagesDialog = 57,
    DeviceRecoverSelectDialog = 58,
    DeviceRecoverConfirmDialog = 59,
    FBRecoverSelectDialog = 60,
    FBRecoverConfirmDialog = 61,
    LoadingIndicator = 62,
    UseToolDialog = 63,
    FlipCardDialog = 64,
    PopBreakDialog = 65,
    MoreGamePanel = 66,
    TextDialog = 67,
    TutorialDoneDialog = 68,
    ADBreakPanel = 69,
    TextTip = 70,
    StarFlyToBoxDialog = 71,
    StarBoxRewardDialog = 72,
    StarBoxClaimingDialog = 73,
    GiftUpgradeDialog = 74,
    FreeCoinsDialog = 75,
    WatchVideoDialog = 76,
    END = 77,
    DeleteAccountDialog = 78,
    CancelDeleteAccountDialog = 79,
    AccountIsDeleteDialog = 80,
    AccountSelectData = 81,
};

enum class eUICommonClassName : int {
    Start = 78,
    MoreGameCell = 79,
    END = 80,
};

// The enumerator's name ("ShopPanel" for 24); the decimal value for a value that names nothing.
std::string UIClassNameOf(eUIClassName name);
std::optional<eUIClassName> UIClassNameFromString(std::string_view text);
std::string UICommonClassNameOf(eUICommonClassName name);

} // namespace Kestrel
