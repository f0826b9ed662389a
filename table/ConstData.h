/*
 * Holds numbered enumerations and one shared constant, without state.
 */
#pragma once
// The shared enumerations of the game and one shared value.

class ConstData {
public:
    // The easy deals at the head of the easy-deal order that are always played first.
    static constexpr int FIXED_ORDER_OF_EASY_ROUND_NUMS = 2;

    // Order and values carry meaning: card ids count 13 per suit from 1, art names contain the
    // number, and IsDifferentColor relies on black suits being odd and red ones even.
    enum class eCardSuit : int { None = 0, Spade = 1, Heart = 2, Club = 3, Diamond = 4 };
    enum class eDailyTaskType : int {
        None = 0,
        UseMagicItem = 1,
        Play = 2,
        WatchVideo = 3,
        FlipCard = 4,
        Challenge = 5
    };
    enum class eForceGuides : int {
        ForcePlay = 0,
        DailySignDoubleAD = 1,
        ResultDoubleAD = 2,
        InGameSpinFreeAD = 3
    };
    enum class eFunctionExtraGuideID : int {
        CloseShopPanel = 0,
        CloseBagPanel = 1,
        InGameOpenBagForBackGround = 2,
        InGameOpenBagForCardBack = 3,
        CloseDailyChallengePanel = 4,
        CloseDailyTaskDialog = 5,
        // One past the last real id, so it equals the number of ids before it.
        End = 6,
    };
    // The numbering has gaps, so looping from first to last meets values that name nothing.
    enum class eFunctions : int {
        Shop = 1,
        Bag = 2,
        DailySign = 3,
        DailyTask = 4,
        CityPreview = 5,
        WatchVideo = 6,
        BuyAnimation = 11,
        BuyCardFace = 12,
        Animation = 21,
        CardFace = 22,
        CardBack = 23,
        BackGround = 24,
    };
    enum class eNewRecordType : int {
        None = 0,
        BestHistoryScore = 1,
        BestTodayScore = 2,
        BestTodayMove = 3,
        BestTodayTime = 4
    };
    enum class eItemID : int { None = 0, Magic = 1, Unlock = 2, Shuffle = 3, End = 4 };
};
