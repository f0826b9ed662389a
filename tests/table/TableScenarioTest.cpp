// The card table played through the screen: a known deal from the first touch to the win by
// injected taps and drags, a program killed mid-deal and resumed from its settings file, and the
// touch rules a player meets (face-down cards, the cool-down, failed taps and drops, runs).
#include "TableDriver.h"

#include "framework/MoveLoop.h"

#include "engine/SettingsStore.h"
#include "framework/EventSystem.h"
#include "framework/PlayerPrefsMgr.h"
#include "table/GameStatisticsData.h"
#include "table/TablePlayerData.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace tabletest;

namespace {

class TableScenario : public TableTest {};

} // namespace

TEST_F(TableScenario, PlaysAKnownDealFromTheFirstTouchToTheWin) {
    std::vector<std::string> sounds;
    TableHooks::Get().playCardSound = [&](const std::string& s) { sounds.push_back(s); };
    StartPlay();
    auto data = GameMgr::S()->GetGameData();
    ASSERT_TRUE(data);
    EXPECT_EQ(GameMgr::S()->GameStatus(), eGameStatus::InGame);
    EXPECT_EQ(data->GameInfo(), "game: 7");
    ExpectMirrorsModel();
    EXPECT_FALSE(GameData::HaveSavedDeal()) << "nothing is saved before the first step";

    std::set<uint64_t> seen{gm->Table().Hash()};
    int steps = 0;
    bool finished = false;
    while (!gm->Table().IsWin() && steps < 400) {
        if (gm->Table().CanAutoFinish()) {
            gm->OnAutoFinish();
            ASSERT_TRUE(gm->isAuto);
            for (int i = 0; i < 1200 && !gm->m_bGameOver; ++i)
                Frame();
            finished = true;
            break;
        }
        KlondikeStep s;
        ASSERT_TRUE(ChooseStep(gm->Table(), seen, s)) << "the player found no step after " << steps;
        PlayThroughScreen(s);
        if (HasFatalFailure()) return;
        seen.insert(gm->Table().Hash());
        ++steps;
        if (steps % 20 == 0) ExpectMirrorsModel();
        ASSERT_EQ(data->Score(), gm->Table().Score()) << "the record counts what the rules count";
        ASSERT_EQ(data->Moves(), gm->Table().Moves());
    }
    ASSERT_TRUE(gm->Table().IsWin());
    EXPECT_TRUE(finished) << "the deal ends with the automatic finish";
    EXPECT_GT(steps, 50);
    EXPECT_TRUE(gm->m_bGameOver);
    EXPECT_EQ(data->Moves(), gm->Table().Moves());
    EXPECT_EQ(data->Score(), gm->Table().Score() + KlondikeTable::WinBonus(data->PlayedTime()));
    EXPECT_EQ(data->RewardStar(), 1);
    EXPECT_GT(data->PlayedTime(), 0);
    EXPECT_FALSE(GameData::HaveSavedDeal()) << "a finished deal leaves no saved game";
    EXPECT_EQ(TablePlayerData::TotalWinCount(), 1);
    EXPECT_EQ(GameStatisticsData("SOLITAIREHISTORYSTATISTICSDATA_1").winCount(), 1);
    EXPECT_TRUE(gm->WinAnimationPlaying());
    EXPECT_TRUE(gm->allCards.empty()) << "the win animation replaces the cards";

    Frames(150); // the win animation, then the end-of-game chain
    EXPECT_EQ(GameMgr::S()->GameStatus(), eGameStatus::InMenu);
    EXPECT_EQ(gm->m_pGameData, nullptr);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "WinAnimation"), sounds.end());
}

TEST_F(TableScenario, TouchRulesOfTheCards) {
    std::vector<std::string> sounds;
    TableHooks::Get().playCardSound = [&](const std::string& s) { sounds.push_back(s); };
    StartPlay();
    const KlondikeLayout& l = gm->Table().Layout();
    uint64_t start = gm->Table().Hash();

    // A face-down card reacts to nothing (its strip has no live box).
    Card* down = gm->FindCard(l.ColumnCard(6, 0));
    engine::Input::InjectTap(CardPoint(*down));
    Frames(4);
    EXPECT_EQ(gm->Table().Hash(), start);

    // A tap on a card with no place shakes it with the error sound and counts nothing. Column 6's
    // top (41, the two of diamonds) has no place on this deal.
    int top6 = l.ColumnTop(6);
    ASSERT_FALSE(gm->Table().Layout().CanPlace(top6, {CardStatus::Dest, 0}));
    Card* card = gm->FindCard(top6);
    engine::Vec3 rest = card->oldPos;
    engine::Input::InjectTap(CardPoint(*card));
    Frames(2);
    EXPECT_TRUE(card->IsShaking());
    EXPECT_EQ(sounds.back(), "Error");
    auto* shake = card->Owner().GetComponent<MoveLoop>();
    ASSERT_NE(shake, nullptr) << "the shake is a back-and-forth move";
    EXPECT_FLOAT_EQ(shake->minX, rest.x - 0.02f);
    EXPECT_FLOAT_EQ(shake->maxX, rest.x + 0.02f);
    Frames(18); // past 0.25 s: the card holds still at its place while the shake stays on
    EXPECT_TRUE(card->IsShaking());
    EXPECT_TRUE(card->Owner().LocalPosition() == rest);
    Frames(12);
    EXPECT_FALSE(card->IsShaking()) << "taken off at 0.4 s";
    EXPECT_TRUE(card->Owner().LocalPosition() == rest);
    EXPECT_EQ(gm->Table().Moves(), 0);

    // A drop that fits nowhere slides the card back.
    DragCard(top6, {0, -1.5f, 0});
    EXPECT_TRUE(card->Owner().LocalPosition() == rest);
    EXPECT_EQ(gm->Table().Hash(), start);
    EXPECT_EQ(GameMgr::S()->GetGameData()->Moves(), 0);

    // Right after a stock tap no card can be picked up (0.3 s), then it can.
    engine::Input::InjectTap(ToScreen(gm->pileGO->Position()));
    Frames(3);
    EXPECT_EQ(gm->Table().Layout().WasteCount(), 1);
    engine::Input::InjectTap(ToScreen(gm->pileGO->Position()));
    Frames(3); // within the cool-down: this second tap is not a draw
    EXPECT_EQ(gm->Table().Layout().WasteCount(), 1);
    Card* drawn = gm->FindCard(gm->Table().Layout().WasteTop());
    engine::Input::InjectTap(CardPoint(*drawn));
    Frames(3); // nor is a card picked up
    EXPECT_FALSE(drawn->touchedThis);
    Frames(20);
    TapStock();
    EXPECT_EQ(gm->Table().Layout().WasteCount(), 2);
    ExpectMirrorsModel();
}

TEST_F(TableScenario, ADraggedRunTravelsAboveEveryCardAndLandsWhole) {
    // Column 0: the black king on nothing; column 1: a red queen, column 2: a black jack; build
    // a three-card run and carry it onto an empty column's neighbour.
    KlondikeLayout::Piles p;
    p.columns[0] = {13};    // K spades
    p.columns[1] = {2, 25}; // 2 spades face down, Q hearts
    p.down[1] = 1;
    p.columns[2] = {3, 37}; // 3 spades face down, J clubs
    p.down[2] = 1;
    p.columns[3] = {4, 39}; // K clubs
    p.down[3] = 1;
    std::vector<bool> used(53);
    for (auto& c : p.columns)
        for (int id : c)
            used[id] = true;
    for (int id = 1; id <= 52; ++id)
        if (!used[id]) p.stock.push_back(id);
    KlondikeTable t;
    ASSERT_TRUE(t.Restore(p));
    // Save it as a game and resume it, so the test starts from this position.
    auto& store = engine::SettingsStore::Get();
    store.SetString(SavedGame::kGameData, "1,-1,0,0,0,test,0,0");
    store.SetString(SavedGame::kTableCards, SavedGame::EncodeColumns(t.Layout()));
    store.SetString(SavedGame::kPileCards, SavedGame::EncodeIds(t.Layout().Stock()));
    StartPlay();
    ASSERT_EQ(gm->Table().Layout().ColumnCount(1), 2) << "resumed";

    DragCard(25, ColumnTarget(0)); // Q hearts on K spades
    DragCard(37, ColumnTarget(0)); // J clubs on Q hearts
    ASSERT_EQ(gm->Table().Layout().ColumnCount(0), 3);
    // Pick the run up by its queen and carry it about: it is drawn above everything while it
    // travels.
    Card* queen = gm->FindCard(25);
    engine::Vec2 from = CardPoint(*queen);
    engine::Input::InjectPointerDown(from);
    engine::Input::InjectFrameBreak();
    engine::Input::InjectPointerMove(from + engine::Vec2{1, 1});
    engine::Input::InjectFrameBreak();
    engine::Input::InjectPointerMove(from + engine::Vec2{80, -40});
    Frames(3);
    EXPECT_EQ(queen->cardSR->sortingOrder(), Card::ZORDERS_UNIT * Card::DRAG_ORDER - 2);
    EXPECT_EQ(gm->FindCard(37)->cardSR->sortingOrder(), Card::ZORDERS_UNIT * (Card::DRAG_ORDER + 1) - 2);
    engine::Input::InjectPointerUp(from + engine::Vec2{80, -40});
    Frames(2);
    Settle();
    EXPECT_EQ(gm->Table().Layout().ColumnCount(0), 3) << "nothing under it: the run slides back";
    EXPECT_EQ(queen->cardSR->sortingOrder(), Card::ZORDERS_UNIT * 2 - 2) << "its resting order is back";

    DragCard(25, ColumnTarget(3));
    EXPECT_EQ(gm->Table().Layout().ColumnCards(3), (std::vector<int>{4, 39, 25, 37}));
    EXPECT_EQ(gm->Table().Layout().ColumnCards(0), (std::vector<int>{13}));
    ExpectMirrorsModel();
    EXPECT_EQ(GameMgr::S()->GetGameData()->Score(), 10)
        << "column to column scores nothing; the two uncovered cards 5 each";
}

namespace {

struct Snapshot {
    uint64_t hash = 0;
    int score = 0, moves = 0, seconds = 0, steps = 0;
};

} // namespace

class KilledAndResumed : public TableTest {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("table-resume-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        db = (dir / "settings.db").string();
        TableTest::SetUp(); // the parent keeps to memory until the child is gone
    }
    void TearDown() override {
        TableTest::TearDown();
        engine::SettingsStore::UseMemory();
        std::filesystem::remove_all(dir);
    }
    // In a child process: plays `steps` steps (the last one taken back when undo is set), lets
    // the flush happen, goes to the background, reports what it showed and is killed.
    Snapshot PlayAndKill(int steps, bool undo) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            engine::SettingsStore::Open(db);
            PlayerStorageMgr::S()->InitData();
            StartPlay();
            std::set<uint64_t> seen{gm->Table().Hash()};
            for (int i = 0; i < steps; ++i) {
                KlondikeStep s;
                if (!ChooseStep(gm->Table(), seen, s)) _exit(3);
                PlayThroughScreen(s);
                seen.insert(gm->Table().Hash());
                Frames(30); // half a second of play between steps
            }
            if (undo) {
                Frames(20);
                gm->Undo();
                Settle();
            }
            Frames(90); // the deferred flush reaches the disk
            engine::Runtime::Get().SetApplicationPaused(true);
            auto data = GameMgr::S()->GetGameData();
            Snapshot snap{gm->Table().Hash(), data->Score(), data->Moves(), data->PlayedTime(),
                          static_cast<int>(gm->Table().Steps().size())};
            (void)!write(fds[1], &snap, sizeof snap);
            close(fds[1]);
            raise(SIGKILL);
            _exit(4);
        }
        close(fds[1]);
        Snapshot snap;
        EXPECT_EQ(read(fds[0], &snap, sizeof snap), static_cast<ssize_t>(sizeof snap));
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        return snap;
    }
    // A new runtime over the same settings file, as at the next start of the program.
    void Restart() {
        TableTest::TearDown();
        engine::SettingsStore::Open(db);
        keepStore = true;
        TableTest::SetUp();
    }
    std::filesystem::path dir;
    std::string db;
};

TEST_F(KilledAndResumed, TheSameTableScoreMovesAndClockComeBack) {
    Snapshot before = PlayAndKill(12, false);
    ASSERT_NE(before.hash, 0u);
    ASSERT_GT(before.moves, 0);
    Restart();
    ASSERT_TRUE(GameData::HaveSavedDeal());
    int dealsBefore = deals;
    StartPlay();
    EXPECT_EQ(deals, dealsBefore) << "resumed, not dealt";
    auto data = GameMgr::S()->GetGameData();
    EXPECT_EQ(gm->Table().Hash(), before.hash);
    EXPECT_EQ(data->Score(), before.score);
    EXPECT_EQ(data->Moves(), before.moves);
    EXPECT_EQ(data->PlayedTime(), before.seconds);
    EXPECT_EQ(data->GameInfo(), "game: 7");
    EXPECT_EQ(static_cast<int>(gm->Table().Steps().size()), before.steps);
    ExpectMirrorsModel();
    // The undo steps came back too: the newest one can be taken back.
    Frames(30);
    gm->Undo();
    Settle();
    EXPECT_NE(gm->Table().Hash(), before.hash);
    EXPECT_EQ(data->Moves(), before.moves + 1);
    ExpectMirrorsModel();
}

TEST_F(KilledAndResumed, AnUndoBeforeTheKillIsWhatComesBack) {
    Snapshot before = PlayAndKill(6, true);
    Restart();
    StartPlay();
    EXPECT_EQ(gm->Table().Hash(), before.hash) << "the table after the undo";
    EXPECT_EQ(static_cast<int>(gm->Table().Steps().size()), before.steps);
    EXPECT_EQ(GameMgr::S()->GetGameData()->Moves(), before.moves);
    EXPECT_EQ(GameMgr::S()->GetGameData()->Score(), before.score);
}

TEST_F(KilledAndResumed, RestartingTheResumedDealDealsTheSameCards) {
    PlayAndKill(4, false);
    Restart();
    deal = Ordered(); // the deal choice would now give another deal
    StartPlay();
    GameMgr::S()->RestartGame(false, false);
    Frames(90);
    KlondikeTable fresh;
    fresh.Deal(kWinnableDeal);
    EXPECT_EQ(gm->Table().Hash(), fresh.Hash()) << "the saved game named its deal";
}
