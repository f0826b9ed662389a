// The table engine's own rules around the model: saves after steps and undos, broken saved
// games, challenge deals, the geometry on two screens and both hands, hints, the lose offer.
#include "TableDriver.h"

#include "app/DataManager.h"
#include "engine/Files.h"
#include "framework/FadeAction.h"
#include "table/DealLines.h"

#include "framework/EventSystem.h"
#include "framework/PlayerPrefsMgr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tabletest;
using ::testing::ElementsAre;

namespace {

// Adds a message recorder and a ready-made dead end to the table fixture. Tests mostly call the
// manager's methods directly instead of tapping, so they decide exactly how many steps fall
// between two frames.
class TableEngine : public TableTest {
protected:
    engine::SettingsStore& Store() { return engine::SettingsStore::Get(); }
    // Records the bus messages of one id with their first parameter as text.
    void Listen(Kestrel::eGameMessage id, std::vector<std::string>& out) {
        // The handler is registered under this fixture and the message id, the same pair TearDown
        // uses to remove it, so a new id listened to must be added to the list there. It writes
        // through a reference, so the vector has to live as long as messages may arrive.
        Kestrel::EventSystem::S()->Register(
            id, Kestrel::OnEvent(this, static_cast<int>(id), [&out](int, const Kestrel::ObjectArray& p) {
                std::string text;
                // The type is checked first because any_cast throws on a mismatch. A flag of true
                // with the text "Draw" is recorded as "true Draw"; false with an empty text
                // becomes "false " with a trailing space, which one test compares exactly.
                if (!p.empty() && p[0].type() == typeid(bool))
                    text = std::any_cast<bool>(p[0]) ? "true" : "false";
                if (p.size() > 1 && p[1].type() == typeid(std::string))
                    text += " " + std::any_cast<std::string>(p[1]);
                out.push_back(text);
            }));
    }
    void TearDown() override {
        // The handlers go before the base tears the table down: the vectors they refer to are
        // locals of the test body and are already destroyed by now.
        for (auto id : {Kestrel::eGameMessage::TriggerMoveHint, Kestrel::eGameMessage::TriggerAutoHint,
                        Kestrel::eGameMessage::TriggerLoseHint, Kestrel::eGameMessage::TriggerFinishHint})
            Kestrel::EventSystem::S()->UnRegister(id, Kestrel::OnEvent(this, static_cast<int>(id), nullptr));
        TableTest::TearDown();
    }
    // A position with no move anywhere: black tops that take nothing, aces buried, and red twos
    // to eights in the stock.
    void SaveDeadPosition() {
        KlondikeLayout::Piles p;
        // Kings, queens and jacks of spades and clubs, and the ten of spades. Being all black,
        // none can go on another, and they accept red cards from nine to queen, which the stock
        // does not hold.
        std::vector<int> tops = {13, 39, 12, 38, 11, 37, 10};
        std::vector<int> stock;
        for (int n = 2; n <= 8; ++n) {
            // 13 + n is a heart and 39 + n a diamond, so the seven ranks give 14 stock cards, 15
            // and 41 first. With the aces buried, not even the twos can go to a foundation.
            stock.push_back(13 + n);
            stock.push_back(39 + n);
        }
        std::vector<bool> used(53);
        for (int id : tops)
            used[id] = true;
        for (int id : stock)
            used[id] = true;
        int c = 0;
        // The 31 cards left over, the four aces among them, are dealt round the columns: five each
        // to columns 0 to 2 and four each to the others.
        for (int id = 1; id <= 52; ++id) {
            if (used[id]) continue;
            p.columns[c % 7].push_back(id);
            ++c;
        }
        for (int k = 0; k < 7; ++k) {
            // The size is taken before the top card is added, so everything beneath that card is
            // face down.
            p.down[k] = static_cast<int>(p.columns[k].size());
            p.columns[k].push_back(tops[k]);
        }
        p.stock = stock;
        KlondikeTable t;
        ASSERT_TRUE(t.Restore(p));
        ASSERT_TRUE(t.Candidates().empty());
        // A leading 1 resumes as draw-one. Waste, foundations and step count are not written; the
        // resume takes their absence as empty lists and no steps.
        Store().SetString(SavedGame::kGameData, "1,-1,0,0,0,dead,0,0");
        Store().SetString(SavedGame::kTableCards, SavedGame::EncodeColumns(t.Layout()));
        Store().SetString(SavedGame::kPileCards, SavedGame::EncodeIds(t.Layout().Stock()));
    }
};

} // namespace

TEST_F(TableEngine, TwoStepsBeforeOneTimerPassAreBothSaved) {
    StartPlay();
    // No frame runs between the two draws, so one save has to cover both. Saving just the latest
    // step would leave a gap below the count, and such a table is refused on reading.
    gm->ExchangePileAndTrans();
    gm->ExchangePileAndTrans();
    EXPECT_FALSE(GameData::HaveSavedDeal()) << "the table is saved on the next timer pass";
    Frame();
    ASSERT_TRUE(GameData::HaveSavedDeal());
    EXPECT_EQ(Store().GetInt(SavedGame::kStepCount), 2);
    // The deal ends in 8, 41 and is drawn from its end, so 41 comes first. A draw is stored as a
    // card now on the waste that goes back to the stock, with no column, score or flip.
    EXPECT_EQ(Store().GetString("SAVE_STEP0"), "Trans;41;Pile;-1;0;0");
    EXPECT_EQ(Store().GetString("SAVE_STEP1"), "Trans;8;Pile;-1;0;0");
    EXPECT_EQ(Store().GetString(SavedGame::kTransCards), "41,08");
    // Two moves, no score and no seconds yet. The name and 107 come from the fixture's deal
    // chooser, as does the 126 in the play record below.
    EXPECT_EQ(Store().GetString(SavedGame::kGameData), "1,-1,2,0,0,game: 7,107,0");
    EXPECT_EQ(Store().GetString(SavedGame::kRoundInfo), "easy-126-NewDeal-0-0-0-0-0");
}

TEST_F(TableEngine, AnUndoRewritesTheSavedTableAndSteps) {
    StartPlay();
    gm->ExchangePileAndTrans();
    Frame();
    // Half a second lets the touch cool-down run out; an undo during it would leave the step in
    // place.
    Frames(30);
    gm->Undo();
    // No frame has run since the undo, so the undo itself writes the save instead of leaving it to
    // the timer pass. All 24 stock cards are back.
    EXPECT_EQ(Store().GetInt(SavedGame::kStepCount), 0);
    EXPECT_EQ(Store().GetString(SavedGame::kTransCards), "");
    EXPECT_EQ(SavedGame::Split(Store().GetString(SavedGame::kPileCards), ',').size(), 24u);
    // The undo counts as a move of its own: one draw and one undo make two.
    EXPECT_EQ(Store().GetString(SavedGame::kGameData), "1,-1,2,0,0,game: 7,107,0") << "two moves, score 0";
    EXPECT_EQ(Store().GetString(SavedGame::kRoundInfo), "easy-126-NewDeal-0-0-0-1-0");
    // An undo within the cool-down only sounds.
    std::vector<std::string> sounds;
    TableHooks::Get().playCardSound = [&](const std::string& s) { sounds.push_back(s); };
    gm->ExchangePileAndTrans();
    // The timer is set by hand so that the undo surely falls within the cool-down. "Move" is then
    // the draw's sound and "Tap" that of the refused undo, and the step stays on the table.
    gm->touchTimer = 0.3f;
    gm->Undo();
    EXPECT_THAT(sounds, ElementsAre("Move", "Tap"));
    EXPECT_EQ(gm->Table().Steps().size(), 1u);
}

TEST_F(TableEngine, ABrokenSavedTableIsNeverResumed) {
    testsupport::LogCapture log;
    // The header is well formed and carries 40 moves and 300 points, so the checks below also
    // prove that none of it leaks into the new deal when the cards cannot be read.
    Store().SetString(SavedGame::kGameData, "1,-1,40,300,200,game: 3,103,0");
    Store().SetString(SavedGame::kTableCards, "01100,02010"); // two cards: far from a table
    Store().SetString(SavedGame::kStepCount, "x");
    StartPlay();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be resumed"));
    EXPECT_EQ(deals, 1) << "a new deal was chosen";
    KlondikeTable fresh;
    fresh.Deal(kWinnableDeal);
    EXPECT_EQ(gm->Table().Hash(), fresh.Hash());
    auto data = GameMgr::S()->GetGameData();
    EXPECT_EQ(data->Moves(), 0);
    EXPECT_EQ(data->Score(), 0);
    EXPECT_FALSE(GameData::HaveSavedDeal()) << "the broken save is gone";
    ExpectMirrorsModel();
}

TEST_F(TableEngine, ABrokenSaveThatNamesItsDealDealsThoseCardsAgain) {
    testsupport::LogCapture log;
    Store().SetString(SavedGame::kGameData, "1,-1,40,300,200,game: 3,103,0");
    Store().SetString(SavedGame::kTableCards, "01100");
    // The list names 52 different cards, so it counts as a deal even though the saved table is
    // unusable.
    Store().SetString(SavedGame::kDealCards, SavedGame::EncodeIds(Ordered()));
    StartPlay();
    EXPECT_EQ(deals, 0) << "no new deal: the saved one again";
    KlondikeTable fresh;
    fresh.Deal(Ordered());
    EXPECT_EQ(gm->Table().Hash(), fresh.Hash());
    auto data = GameMgr::S()->GetGameData();
    // The name and id come from the saved header; the chooser would have given "game: 7" and 107.
    EXPECT_EQ(data->GameInfo(), "game: 3");
    EXPECT_EQ(data->GameID(), 103);
    EXPECT_EQ(data->Moves(), 0) << "a fresh deal starts from nothing";
}

TEST_F(TableEngine, AChallengeNeverResumesOrReplacesTheSavedPlayDeal) {
    StartPlay();
    gm->ExchangePileAndTrans();
    Frame();
    std::string saved = Store().GetString(SavedGame::kTableCards);
    std::string round = Store().GetString(SavedGame::kRoundInfo);
    ASSERT_TRUE(GameData::HaveSavedDeal());
    ASSERT_FALSE(round.empty());
    // The challenge gets other cards than the Play deal, so a resumed Play deal could not pass for
    // it. The chooser keeps these cards afterwards, so a fresh Play deal at the end would show up
    // as well.
    deal = Ordered();
    StartPlay(eGameDealType::Challenge);
    KlondikeTable fresh;
    fresh.Deal(Ordered());
    EXPECT_EQ(gm->Table().Hash(), fresh.Hash()) << "the challenge is dealt";
    EXPECT_EQ(gm->gameMode, "challenge");
    // A step followed by a timer pass would save a Play deal, and a hint adds to the count in the
    // play record; the challenge must leave both stored values alone.
    gm->ExchangePileAndTrans();
    Frame();
    gm->OnClickHint();
    EXPECT_EQ(Store().GetString(SavedGame::kTableCards), saved) << "a challenge is never saved";
    EXPECT_EQ(Store().GetString(SavedGame::kRoundInfo), round) << "nor its play record";
    StartPlay(eGameDealType::Play);
    EXPECT_EQ(gm->gameMode, SavedGame::DecodeRoundInfo(round)->gameMode) << "the Play deal's own record";
    EXPECT_NE(gm->gameMode, "challenge");
    EXPECT_EQ(SavedGame::EncodeColumns(gm->Table().Layout()), saved) << "the Play deal comes back";
    // A draw does not change the columns, so the waste is checked too: it shows that the step
    // before the challenge was kept.
    EXPECT_EQ(gm->Table().Layout().WasteCount(), 1);
}

TEST_F(TableEngine, GeometryOnTwoScreensAndBothHands) {
    struct Case {
        int w, h;
        float scale;
    };
    for (Case screen : {Case{1080, 2340, 1.5f * 1080 / 2340}, Case{1536, 2048, 0.9005628f}}) {
        for (bool left : {false, true}) {
            // Hand and screen size are set before the deal starts, and the message tells the table
            // about the new size. Each pass after the first resumes the deal saved by the previous
            // draw, so the waste grows, but transList[0] stays the first card drawn.
            PlayerStorageMgr::S()->isUseLeftHand(left);
            engine::Screen::SetSize(screen.w, screen.h);
            Kestrel::EventSystem::S()->Send(Kestrel::eGameMessage::ScreenSizeChanged);
            StartPlay();
            SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h) +
                         (left ? " left" : " right"));
            EXPECT_NEAR(gm->Owner().LocalScale().x, screen.scale, 1e-4f);
            EXPECT_FLOAT_EQ(gm->pileGO->LocalPosition().x, left ? -1.8f : 1.8f);
            EXPECT_NEAR(gm->destTransforms[0]->LocalPosition().x, left ? 0.f : -1.8f, 1e-5f);
            gm->ExchangePileAndTrans();
            Settle();
            // The stock changes sides, but the waste is no mirror image: it lies 1.18 to the left
            // of the stock for the right hand and 0.62 to its right for the left hand.
            EXPECT_NEAR(gm->transList[0]->oldPos.x, left ? -1.18f : 0.62f, 1e-5f);
            EXPECT_NEAR(gm->pileList.back()->oldPos.x, left ? -1.8f : 1.8f, 1e-5f);
            // Every card lies inside the screen, and the top row below the top band.
            float halfWidth = static_cast<float>(screen.w) / screen.h * 3.2f;
            // The band's 102.7 canvas units become pixels through screen.w / canvasWidth, then
            // world units by dividing by the pixels per unit, and are taken off the top edge at
            // 3.2.
            float bandBottom = 3.2f - 102.7f / TableGeometry::FitScreen(screen.w, screen.h).canvasWidth *
                                          screen.w / (screen.h / 6.4f);
            for (auto& h : gm->allCards) {
                engine::Rect r = h->cardCollider->Bounds();
                EXPECT_GE(r.x, -halfWidth);
                EXPECT_LE(r.x + r.width, halfWidth);
                EXPECT_LE(r.y + r.height, bandBottom + 1e-3f);
            }
            ExpectMirrorsModel();
        }
    }
}

TEST_F(TableEngine, HintsShowEveryMoveInTurnOrTheStock) {
    std::vector<std::string> hints;
    Listen(Kestrel::eGameMessage::TriggerMoveHint, hints);
    StartPlay();
    auto found = gm->Table().Candidates();
    ASSERT_FALSE(found.empty());
    // Messages sent while dealing are dropped, so what follows comes from the hint click.
    hints.clear();
    gm->OnClickHint();
    EXPECT_EQ(gm->hintNum, 1);
    Frames(3);
    int fakes = 0;
    for (auto* child : gm->cardsContainer->Children())
        fakes += child->Name() == "FakeCard";
    EXPECT_GE(fakes, 1);
    // Each move is shown for about 0.7 s at 60 frames a second, with half a second to spare: five
    // moves would take 210 + 30 frames.
    Frames(static_cast<int>(found.size() * 0.7 * 60) + 30);
    fakes = 0;
    for (auto* child : gm->cardsContainer->Children())
        fakes += child->Name() == "FakeCard";
    EXPECT_EQ(fakes, 0) << "the copies are gone";
    std::string first = "true Move 1 of " + std::to_string(found.size());
    EXPECT_NE(std::find(hints.begin(), hints.end(), first), hints.end());
    EXPECT_EQ(hints.back(), "false ");
    EXPECT_EQ(gm->Table().Hash(), [&] {
        KlondikeTable t;
        t.Deal(kWinnableDeal);
        return t.Hash();
    }()) << "a hint moves nothing";
}

TEST_F(TableEngine, IdleTimeCallsTheHintButtonThenShowsCardHints) {
    std::vector<std::string> button, move;
    Listen(Kestrel::eGameMessage::TriggerAutoHint, button);
    Listen(Kestrel::eGameMessage::TriggerMoveHint, move);
    StartPlay();
    gm->ExchangePileAndTrans(); // the first move starts the idle timers
    Frame();
    button.clear();
    move.clear();
    // The waits add up from the first move: about 8.2 s here, 20.2 s after the next one and 23.2 s
    // after the last. Clearing the lists in between ties each message to its own stretch of time.
    Frames(60 * 8 + 10);
    EXPECT_NE(std::find(button.begin(), button.end(), "true"), button.end()) << "after 8 s";
    button.clear();
    Frames(60 * 12);
    EXPECT_NE(std::find(button.begin(), button.end(), "false"), button.end()) << "stopped at 20 s";
    move.clear();
    Frames(60 * 3);
    bool shown =
        std::any_of(move.begin(), move.end(), [](const std::string& s) { return s.rfind("true", 0) == 0; });
    EXPECT_TRUE(shown) << "a card hint at 22 s";
}

TEST_F(TableEngine, DrawingThroughADeadTableOffersTheWandOnceThenShowsTheLoss) {
    int offers = 0;
    // The tool dialog answers "no thanks" at once.
    TableHooks::Get().openMagicWandOffer = [&](bool) {
        ++offers;
        gm->UseMagicWand(false);
    };
    std::vector<std::string> lose;
    Listen(Kestrel::eGameMessage::TriggerLoseHint, lose);
    SaveDeadPosition();
    StartPlay();
    ASSERT_EQ(gm->Table().Layout().StockCount(), 14);
    // Thirteen of the fourteen stock cards are turned here, which leaves one that might still
    // help; the next draw empties the stock and completes the dead end.
    for (int i = 0; i < 13; ++i)
        gm->ExchangePileAndTrans();
    EXPECT_EQ(offers, 0) << "cards not yet seen remain";
    gm->ExchangePileAndTrans();
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(gm->isDie);
    EXPECT_TRUE(gm->m_bLose);
    // With the stock empty the same call turns the waste over instead of drawing, so a full round
    // takes fifteen calls: fourteen draws and this one.
    gm->ExchangePileAndTrans(); // the turn-over: lose state cleared
    EXPECT_FALSE(gm->m_bLose);
    EXPECT_EQ(GameMgr::S()->GetGameData()->Score(), 0) << "-100 stops at 0";
    lose.clear();
    for (int i = 0; i < 14; ++i)
        gm->ExchangePileAndTrans();
    EXPECT_EQ(offers, 1) << "the wand is offered once";
    EXPECT_EQ(lose.back(), "true") << "the lose hint instead";
    // Once the lose state is cleared, the hint with no move and an empty stock points at the
    // stock.
    std::vector<std::string> hints;
    Listen(Kestrel::eGameMessage::TriggerMoveHint, hints);
    gm->OnClickHint();
    EXPECT_TRUE(hints.empty()) << "no hint while the loss is shown";
    gm->SetLoseUI(false);
    gm->OnClickHint();
    EXPECT_NE(std::find(hints.begin(), hints.end(), "true Draw"), hints.end());
    auto* blink = gm->pileGO->GetComponent<FadeAction>();
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->times, 6) << "the stock marker blinks where the hint points";
    Frames(60 * 3);
    EXPECT_EQ(blink->times, 0) << "six turns, then it rests";
}

TEST_F(TableEngine, AnUnansweredWandOfferIsMadeAgainAtTheNextDeadEnd) {
    // The offer was made but the tool dialog never answered (it could not open, or is still
    // queued): the deal must not fall silent. Each dead end offers again until an answer comes.
    int offers = 0;
    // This hook counts the offer and gives no answer, so the test can send the answer later, by
    // itself.
    TableHooks::Get().openMagicWandOffer = [&](bool) { ++offers; };
    std::vector<std::string> lose;
    Listen(Kestrel::eGameMessage::TriggerLoseHint, lose);
    SaveDeadPosition();
    StartPlay();
    for (int i = 0; i < 14; ++i)
        gm->ExchangePileAndTrans();
    ASSERT_EQ(offers, 1);
    EXPECT_FALSE(gm->m_bMagicWandIsShowed) << "offered, not yet answered";
    gm->ExchangePileAndTrans(); // the turn-over
    for (int i = 0; i < 14; ++i)
        gm->ExchangePileAndTrans();
    EXPECT_EQ(offers, 2) << "a second dead end with no answer offers again";
    // The answer, not the offer, sets m_bMagicWandIsShowed. It comes while the stock is empty
    // again, so refusing shows the loss straight away.
    gm->UseMagicWand(false);
    EXPECT_TRUE(gm->m_bMagicWandIsShowed);
    EXPECT_EQ(lose.back(), "true") << "the refusal shows the loss";
    gm->ExchangePileAndTrans();
    for (int i = 0; i < 14; ++i)
        gm->ExchangePileAndTrans();
    EXPECT_EQ(offers, 2) << "answered once: the loss is shown instead";
}

TEST_F(TableEngine, DrawThreeOffersTheFinishOnceTheLastWasteCardGoesHome) {
    // A resumed draw-three deal: every column card face up, one card left in the waste.
    KlondikeLayout::Piles p;
    // Foundation f takes ace to queen of its suit, 48 cards in all; the four kings in the columns
    // and the waste make up the full 52.
    for (int f = 0; f < 4; ++f)
        for (int n = 1; n <= 12; ++n)
            p.foundations[f].push_back(f * 13 + n);
    p.columns[0] = {26};
    p.columns[1] = {39};
    p.columns[2] = {52};
    p.waste = {13};
    KlondikeTable t(true);
    ASSERT_TRUE(t.Restore(p));
    // The leading 3 is what makes the resumed table draw three; the table t is used just to build
    // the texts.
    Store().SetString(SavedGame::kGameData, "3,-1,0,0,0,finish,0,0");
    Store().SetString(SavedGame::kTableCards, SavedGame::EncodeColumns(t.Layout()));
    Store().SetString(SavedGame::kPileCards, "");
    Store().SetString(SavedGame::kTransCards, SavedGame::EncodeIds(t.Layout().Waste()));
    Store().SetString(SavedGame::kDestCards, SavedGame::EncodeFoundations(t.Layout()));
    std::vector<std::string> finish;
    Listen(Kestrel::eGameMessage::TriggerFinishHint, finish);
    StartPlay();
    ASSERT_TRUE(gm->Table().DrawThree());
    ASSERT_EQ(gm->Table().Layout().WasteCount(), 1);
    // Counted rather than read from the back, since there may be no message at all at this point.
    EXPECT_EQ(std::count(finish.begin(), finish.end(), "true"), 0) << "not while the waste holds a card";
    TapCard(13); // the waste's king goes home
    Settle();
    Frames(30);
    ASSERT_EQ(gm->Table().Layout().WasteCount(), 0);
    EXPECT_EQ(finish.back(), "true") << "the Finish button is offered";
}

TEST_F(TableEngine, AChallengeDealsTheLineOfTheDayChosenInTheCalendar) {
    // The fixture's chooser would hand out its own cards and name, which would hide the choice
    // this test is about.
    GameManager::SetDealChooser(nullptr); // the game's own choice from the shipped lines
    engine::Files::SetResourcesDir(std::string(SOLITAIRE_SOURCE_DIR_PATH) + "/assets/resources");
    auto line = DealLines::ReadLine("challenge", 37, false);
    ASSERT_TRUE(line);
    DataManager::S()->challengeID(37); // a past day picked in the calendar
    StartPlay(eGameDealType::Challenge);
    KlondikeTable expected;
    expected.Deal(line->ids);
    EXPECT_EQ(gm->Table().Hash(), expected.Hash());
    EXPECT_EQ(GameMgr::S()->GetGameData()->GameInfo(), "challenge: 37");
    engine::Files::SetResourcesDir("");
}
