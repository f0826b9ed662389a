/*
 * Translates interface enumerators to their names and back. One table serves both directions for
 * eUIClassName, while the smaller eUICommonClassName has a switch of its own, because its numbers
 * overlap: 78 is DeleteAccountDialog in one and Start in the other.
 */
#include "app/UIClassName.h"

#include <map>

namespace Kestrel {

namespace {
// The table is built on the first call and shared afterwards. Each entry repeats an enumerator's
// value and its exact spelling, so a new enumerator needs a line here too; without one its name
// comes out as a number and cannot be found by text. Values 78 to 81 lie after END, so END is no
// upper limit for a loop over the screens.
const std::map<int, const char*>& Names() {
    static const std::map<int, const char*> names = {
        {0, "BEGIN"},
        {1, "BlockPanel"},
        {2, "BottomPanel"},
        {3, "TopPanel"},
        {4, "GameHintPanel"},
        {5, "DailyTaskDialog"},
        {6, "DailyTaskRewardDialog"},
        {7, "NameDialog"},
        {8, "SettingPanel"},
        {9, "BackDialog"},
        {10, "DailySignDialog"},
        {11, "DailySignDialogL"},
        {12, "RateDialog"},
        {13, "BestScoreDialog"},
        {14, "PausePanel"},
        {15, "PauseIOSPanel"},
        {16, "LevelUpDialog"},
        {17, "CommonDialog"},
        {18, "DailyChallengePanel"},
        {19, "DailyChallengeSuccessDialog"},
        {20, "DailyChallengeDateDialog"},
        {21, "MedalRoomDailog"},
        {22, "TrophyPanel"},
        {23, "BagPanel"},
        {24, "ShopPanel"},
        {25, "ResultDialog"},
        {26, "ResultRewardDialog"},
        {27, "GuideDialog"},
        {28, "CoinShopDialog"},
        {29, "GameRuleDialog"},
        {30, "ScoreRuleDialog"},
        {31, "LuckySpinPanel"},
        {32, "FlyBoxRewardDialog"},
        {33, "FBMessengerInviteDialog"},
        {34, "InGameSettingDialog"},
        {35, "InGameBagDialog"},
        {36, "MagicWandDialog"},
        {37, "CardFaceNewCardCommingDialog"},
        {38, "RetainLuckySpinDialog"},
        {39, "RetainChestDialog"},
        {40, "DailyStatisticsDialog"},
        {41, "SolitaireDailyStatisticsDialog"},
        {42, "NewUpdateDialog"},
        {43, "UpdateBonusDialog"},
        {44, "InGameSpinDialog"},
        {45, "TestDialog"},
        {46, "WinRecordingDialog"},
        {47, "DailyResignDialog"},
        {48, "AdBreakDialog"},
        {49, "IAPMegaBundleDialog"},
        {50, "CommitOptionDialog"},
        {51, "CrossPromotionDialog"},
        {52, "NewCityDialog"},
        {53, "CityPreviewPanel"},
        {54, "CityAnimationPreviewDialog"},
        {55, "LevelUpRewardDialog"},
        {56, "LevelUpClaimingDialog"},
        {57, "LanguagesDialog"},
        {58, "DeviceRecoverSelectDialog"},
        {59, "DeviceRecoverConfirmDialog"},
        {60, "FBRecoverSelectDialog"},
        {61, "FBRecoverConfirmDialog"},
        {62, "LoadingIndicator"},
        {63, "UseToolDialog"},
        {64, "FlipCardDialog"},
        {65, "PopBreakDialog"},
        {66, "MoreGamePanel"},
        {67, "TextDialog"},
        {68, "TutorialDoneDialog"},
        {69, "ADBreakPanel"},
        {70, "TextTip"},
        {71, "StarFlyToBoxDialog"},
        {72, "StarBoxRewardDialog"},
        {73, "StarBoxClaimingDialog"},
        {74, "GiftUpgradeDialog"},
        {75, "FreeCoinsDialog"},
        {76, "WatchVideoDialog"},
        {77, "END"},
        {78, "DeleteAccountDialog"},
        {79, "CancelDeleteAccountDialog"},
        {80, "AccountIsDeleteDialog"},
        {81, "AccountSelectData"},
    };
    return names;
}
} // namespace

std::string UIClassNameOf(eUIClassName name) {
    auto it = Names().find(static_cast<int>(name));
    return it != Names().end() ? it->second : std::to_string(static_cast<int>(name));
}

// Scans the table by value, comparing characters and not pointers; the match is exact, case
// included. BEGIN and END are found like the others, so a result need not be a screen. The decimal
// fallback of UIClassNameOf does not convert back: 200 becomes "200", which gives nullopt here.
std::optional<eUIClassName> UIClassNameFromString(std::string_view text) {
    for (auto& [value, n] : Names())
        if (text == n) return static_cast<eUIClassName>(value);
    return std::nullopt;
}

std::string UICommonClassNameOf(eUICommonClassName name) {
    switch (name) {
    case eUICommonClassName::Start:
        return "Start";
    case eUICommonClassName::MoreGameCell:
        return "MoreGameCell";
    case eUICommonClassName::END:
        return "END";
    }
    // Reached only by a value cast from outside the three enumerators; 5 gives "5".
    return std::to_string(static_cast<int>(name));
}

} // namespace Kestrel
