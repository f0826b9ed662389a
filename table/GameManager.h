#pragma once
// The Klondike table engine: one component on the table object of the game scene. It runs the
// rules model (KlondikeTable) and mirrors it with one Card object per card: every move, draw,
// turn-over and undo is played on the model, then counted into the game record, saved, and shown
// by moving the card objects to where the model says they lie. It owns the deal, the touch entry of
// the table, the stock and waste, the hints, the automatic finish, the lose and win tests and the
// saved game's table part.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "framework/EventSystem.h"
#include "klondike/KlondikeTable.h"
#include "table/Card.h"
#include "table/GameMgr.h"
#include "table/GuideParser.h"
#include "table/SavedGame.h"
#include "table/TableGeometry.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameData;

// What the deal choice hands over for a new deal.
struct NewDeal {
    std::vector<int> ids;                // at least 52 ids; the first 52 are dealt
    std::optional<std::string> gameInfo; // the label; none: the record's label stays as it was
    int gameID = 0;                      // kept as it was when negative
    int targetSteps = -1;                // kept as it was when negative
};

class GameManager : public engine::Component {
public:
    enum class HintType { Button = 0, Card = 1 };

    static constexpr int TABLE_COLS = TableGeometry::TABLE_COLS;
    static constexpr int TOTAL_SUITS = TableGeometry::TOTAL_SUITS;
    // The cool-down after a stock tap or an undo. Stock taps made during it are not lost: they wait
    // (up to kMaxPendingStockTaps) and draw one by one, a cool-down apart, unless the player touches
    // anything else first.
    static constexpr float TOUCH_CD = 0.3f;
    static constexpr int kMaxPendingStockTaps = 52;
    static constexpr float HINT_DELAY = 0.7f;
    static constexpr int DEST_SCORE = KlondikeTable::DEST_SCORE;
    static constexpr int TABLE_ADD_SCORE = KlondikeTable::TABLE_ADD_SCORE;
    static constexpr int TABLE_SUB_SCORE = KlondikeTable::TABLE_SUB_SCORE;
    static constexpr int REVERT_SCORE = KlondikeTable::REVERT_SCORE;
    static constexpr int EXCHANGE_SCORE = KlondikeTable::EXCHANGE_SCORE;
    static constexpr int EXCHANGE_SCORE_3CARD = KlondikeTable::EXCHANGE_SCORE_3CARD;

    // The engine of the game scene, or null.
    static GameManager* Instance();
    // Builds the table's object tree (anchors, stock marker, card container) under parent and
    // puts the engine on it.
    static GameManager* Create(engine::SceneObject* parent = nullptr);

    // The deal choice: fills a new deal of the given kind (the ids, the label, the number and the
    // target steps). Without one a shuffled deal is made.
    using DealChooser = std::function<NewDeal(eGameDealType type, bool fromTable)>;
    static void SetDealChooser(DealChooser chooser);

    // ---- scene references
    engine::Handle<engine::SceneObject> cardsContainer;
    engine::Handle<engine::SceneObject> pileGO;
    engine::Handle<engine::SceneObject> tableTransforms[TABLE_COLS];
    engine::Handle<engine::SceneObject> transTransforms[3];
    engine::Handle<engine::SceneObject> destTransforms[TOTAL_SUITS];
    engine::Handle<engine::SceneObject> m_goRewardBox;
    engine::Handle<engine::SceneObject> m_goHideInMenu;
    engine::Handle<engine::SceneObject> m_goPileNormal;
    engine::Handle<engine::SceneObject> m_goUnlimitIcon;
    engine::Handle<engine::SceneObject> m_goPileLock;
    int canvasOrder = 0;

    // ---- card lists (mirrors of the model; the last element is the top card)
    std::vector<engine::Handle<Card>> pileList;
    std::vector<engine::Handle<Card>> transList;
    std::vector<engine::Handle<Card>> tableLists[TABLE_COLS];
    std::vector<engine::Handle<Card>> destLists[TOTAL_SUITS];
    std::vector<engine::Handle<Card>> allCards;
    std::vector<int> m_listCurrentGameCards;

    // ---- state of the game in progress
    std::shared_ptr<GameData> m_pGameData;
    bool m_bGameOver = false;
    bool m_bPlaying = false;
    bool m_bPauseGame = false;
    bool m_bLose = false;
    bool isAuto = false;
    float touchTimer = 0;
    int exchang_100_count = KlondikeTable::EXCHANGE_100_COUNT;
    bool m_bVegasMode = false, m_bLockPile = false, m_bRefreshVegasUI = false;
    int m_bFlipPileOverCount = 0;
    std::string gameMode;
    int targetSteps = 0;
    std::string startType;
    bool isDie = false;
    int magicNum = 0, hintNum = 0, undoNum = 0;
    bool isDrawThreeCard = false;
    bool m_bLargerTextCard = false;
    int m_nDealCards2 = 0;
    // hints and the automatic finish
    float buttonHintTimer = 0, cardHintTimer = 0;
    HintType currentHintType = HintType::Button;
    bool canHint = true;
    std::vector<engine::RoutineHandle> hintRoutines;
    int m_nNextVoiceIndex = 0;
    float autoTimer = 0;
    bool m_bMagicWandIsShowed = false;
    bool m_bMagicWandOpenWhenFailed = false;
    bool m_isOnMagicWand = false;
    // reward box
    bool m_bShowBoxFinish = false;
    float m_fSpinRewardTimeDelay = 0;
    int m_nRandomShowBoxTime = 8;

    // ---- start, restart, reset (the deal)
    void StartGame(std::shared_ptr<GameData> gameData, int nSpecialGameID = -1);
    void RestartGame(bool bNewDeal);
    void OnReplay();
    void dealCards(eGameDealType type, bool bNewDeal, int nSpecialGameID = -1);
    void resetGameData(bool isNewDeal);
    void ChangeLeftOrRightHand();
    void RefreshGameModeShowInfo();
    bool IsVegasMode() const { return m_bVegasMode; }
    void IsVegasMode(bool value);
    static float FrontOffSetY();
    static float TimeScale();
    // The table object's geometry for the current screen (also on ScreenSizeChanged).
    void ApplyScreenGeometry();

    // ---- touch
    bool CanHandleTouch() const;
    void DisableAllUserOps();
    void RefreshCardColliders();
    void RefreshNextCard();
    void DoShake(Card& card) { card.DoShake(); }
    void StopShake(Card& card) { card.StopShake(); }
    // The first touch of this frame, read once for every card.
    struct TouchSample {
        int64_t frame = -1;
        bool began = false, moved = false, ended = false;
        engine::Vec3 world;
        const engine::BoxCollider2D* hit = nullptr;
    };
    const TouchSample& Touch();
    // A released card: a drop on what it overlaps or a tap. True when the rules placed it.
    bool TryPlaceCard(Card& card, bool drop);
    void OnTouchBegan(engine::Vec3 world);
    // Stock taps made during the cool-down, still to be drawn.
    int PendingStockTaps() const { return m_nPendingStockTaps; }

    // ---- stock and waste
    void ExchangePileAndTrans();
    void RefreshTransList(bool anim);
    void RefreshCards(bool anim);
    void RefreshBoxOnExtraList();
    void SetRefreshBoxAgain();
    int exchangeCount() const { return m_table.ExchangeCount(); }
    // The next card a foundation should take (the magic wand), and that foundation.
    CardInfoPtr NextCollection(int& foundation) const;
    bool CanPull(const Card& card) const;

    // ---- moves, score, undo
    void AddMoveCount();
    void ChangeScore(int change);
    void Undo();
    Card* FindCard(int id) const;
    Card* FindCard(const CardInfo& info) const;
    void HandleTableCardMoved(Card& card, bool animated);
    // Keeps long columns above the in-game bottom bar: a column whose top card would reach below
    // the bar (columns 0 and 6 below its tool buttons) has its face-up cards pressed together.
    void ForceRefreshTableList();
    void RefreshTableList();
    // The offset of a face-up card in a column: FrontOffSetY, or less in a pressed column.
    float ColumnFrontOffset(int column) const;
    void RefreshAllCardsRes();
    void SetNextVoice(bool bRevert, bool bPlay);

    // ---- hints, automatic finish, lose, win
    void OnClickHint();
    void OnCardHint(bool isClick);
    void OnButtonHint();
    void OnStopButtonHint();
    void HideHintImmediately();
    // The automatic-hint setting changed. Switched off, a running call of the hint button stops at
    // once and the idle wait starts over (left alone, the call would stay on, since the idle timer
    // that ends it runs only while automatic hints are on).
    void ChangeAutoHint();
    // Six turns of the blink of the first fade in the object or its children.
    static void HaloEffect(engine::SceneObject* object);
    static std::vector<engine::SceneObject*> DescendantsNamed(engine::SceneObject& root,
                                                              const std::string& name);
    static constexpr float kHaloFadeTime = 0.35f;
    // A halo's glow is ambient: a swing of 0.35 s in twenty-four steps a second.
    static constexpr double kHaloStepsPerSecond = 24;
    std::vector<KlondikeCandidate> AutoMove(bool realMove);
    void CheckAutoFinish();
    void OnAutoFinish();
    void SetAuto(bool value);
    bool CheckLose();
    void SetLoseUI(bool isLose);
    bool IsWin() const { return m_table.IsWin(); }
    void CheckWin();
    void PlayWinAnimation();
    void OnWin3dAniFinishedEvent();
    void BackToMenu();
    void PauseGameByPopDialog(bool bTriggerUpdate);
    bool WinAnimationPlaying() const { return m_bWinAnimation; }

    // ---- saved game
    void SaveRoundInfo();
    void LoadRoundInfo();
    // Rebuilds the table and the undo steps from the saved game; false (nothing built) unless the
    // saved table is whole and consistent.
    bool LoadDeals(std::string& error);
    static std::optional<std::vector<std::string>> GetStringArray(const std::string& key, char separator);

    // ---- the model
    const KlondikeTable& Table() const { return m_table; }
    // World position of a card's resting place (for drags in tests and tools).
    engine::Vec3 CardWorldPosition(const Card& card) const;
    // Card object by id (null when none).
    Card* CardById(int id) const { return FindCard(id); }

    // ---- card tutorial (GameManagerTutorial.cpp)
    std::optional<GuideDeal> m_guideDeal;
    GuideStepPtr m_guideStep;
    int m_guideStepIndex = 0;
    int m_guideCardNums = 0;
    engine::Handle<engine::SceneObject> m_guideFingerGO;
    // Placement reports of the build still to be ignored: the cards the build placed with a move.
    int m_nDealCards = 0;
    std::string fingerTemplate = "GuideFinger";
    engine::Handle<engine::SceneObject> canvasGO;

    void ShowTutorial();
    void PrepareGuideData(int gid);
    // Lays the deal out; false (nothing dealt) when its cards do not make a table.
    bool ConstructDeal(const GuideDeal& deal);
    // Lays out a position given pile by pile (draw-one, no steps, the score kept); plain faces show
    // grade 1 whatever the player chose. False (the table unchanged) for piles that make no table.
    bool LayOutPosition(const KlondikeLayout::Piles& piles, bool plainFaces);
    void NextGuideStep();
    void HandleGuideStep(const GuideStep& step);
    void ShowGuideHint();
    void HideGuideHint();
    void ShowFinger(Card& card, bool single);
    void HideFinger();
    void GrayAllCards(bool enabled);
    void ShowHint(const GuideStep& step);
    void AutoSwitchGameGuide();
    void HandleTouchBegan(Card& card);
    void HandleTouchEnd(Card& card);
    void HandleGuideCardMoved(Card& card, bool animated);
    // The script's end: the first deal (gid 1) leaves the table idle, without touch input; any
    // other opens the done dialog. The shipped first deal ends with a step naming HandleQuitGuide.
    void HandleGuideFinished();
    // Opens the done dialog. It gives back no hold of the input blocker: the tutorial takes none.
    void HandleQuitGuide();
    void ClearGuideRes();
    void HideTutorial();
    // The tutorial's table is on: its moves are neither saved nor recorded as a deal.
    bool IsTutorialTable() const { return m_bTutorialTable; }
    // The step methods the data may name, in the order they are known. A step naming another is
    // skipped with an error line instead of leaving the lesson waiting at it for ever.
    static const std::vector<std::string>& KnownGuideMethods();

    // ---- table tools (GameManagerTools.cpp)
    struct MagicWandInfo {
        engine::Handle<Card> card;
        int destIndex = -1;
        std::vector<engine::Handle<Card>> restoreCards;
        std::vector<int> restoreOrders;
    };
    std::optional<MagicWandInfo> m_magicWandInfo;
    std::string magicWandTemplate = "MagicWand";

    void UseMagicWand(bool bUsed);
    void DealMagicWand();
    void DoMagicWandAni(Card& card);
    void OnMagicWandKnock();
    void OnCardMoveFinished(Card& card);
    void OnCardFlipFinished(Card& card);
    engine::Routine MoveCardToDestWithDelay(engine::Handle<Card> card, double delay);
    Card* NextCard(const CardInfo& info) const;
    // Also false while a wand or a shuffle is still running (its hold of the input not given
    // back): one tool's animation never runs over another's.
    bool CanUseShuffle() const;
    void onClickShuffleCoverCards();
    // Holds of the input block taken by the tools and not yet released.
    int ToolHolds() const { return m_nToolHolds; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // After the model recorded a step: counted, scored, saved (deferred), hints hidden.
    void OnStepRecorded(int scoreBefore);
    // Moves the card objects to where the model says they lie; moved cards animate.
    void SyncCards(bool anim, const std::vector<int>& run = {});
    engine::Vec3 PlacePosition(CardStatus status, int index, int row) const;
    Card* MakeCard(int id);
    void DestroyAllCards();
    void LayOutDeal();
    NewDeal ChooseDeal(eGameDealType type, bool fromTable);
    void ScheduleStepSave(int index);
    void SaveDealsNow(int stepIndex);
    void RunFinishTest();
    void AdvanceHintTimers(float dt);
    // Drops the pending end of the shown hint text.
    void CancelHintTextEnd();
    int m_nHintTextTimer = -1;
    bool CardOverlaps(const Card& card, const engine::BoxCollider2D& other) const;
    void OnScreenSizeChanged(int, const Kestrel::ObjectArray&);
    void AfterExchange(const KlondikeTable::ExchangeResult& result);

    // Takes or releases one hold of the input block for a tool; a release without a hold does
    // nothing.
    void HoldToolInput(bool hold);
    // Ends a running tool at once and releases its holds (a new deal, the scene going).
    void StopTools();
    engine::RoutineHandle m_wandRoutine;
    void DefineGuideMethods();
    void BuildGuideCard(int id, bool front);
    std::vector<int> m_guideTouchable; // card ids the current step lets the player touch
    // Tutorial cards laid face down above a face-up card, by id: the column and row they lie at.
    std::map<int, std::pair<int, int>> m_guideFaceDown;
    bool m_bTutorialTable = false;
    int m_nToolHolds = 0;
    int m_nPendingStockTaps = 0;
    uint64_t m_toolHoldUi = 0;
    int m_nShuffleTimer = -1;

    KlondikeTable m_table;
    // per column, the pressed face-up offset (0: FrontOffSetY)
    float m_columnFrontOffset[TABLE_COLS] = {};
    TouchSample m_touch;
    TableGeometry::TopRow m_topRow = TableGeometry::TopRowFor(false);
    int m_nBlockTimer = -1;
    bool m_bInputBlocked = false;
    bool m_bFinishTestPending = false;
    double m_finishTestLeft = 0;
    bool m_bWinAnimation = false;
    std::vector<engine::Handle<Card>> m_byId; // index: card id
    std::vector<engine::Handle<engine::SceneObject>> m_fakeCards;
    int m_nPendingSaves = 0;
    bool m_bDealFromTable = false;
};
