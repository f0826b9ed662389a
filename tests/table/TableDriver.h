#pragma once
// Drives the card table as a player would: a fresh runtime on a manual clock with the table of
// the game scene, deals of the test's choosing, and taps and drags injected at the screen points
// where the cards are drawn.
#include "app/PlayerStorageMgr.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "table/GameData.h"
#include "table/GameManager.h"
#include "table/GameMgr.h"
#include "table/TableHooks.h"

#include "TestSupport.h"

#include <numeric>
#include <set>
#include <vector>

namespace tabletest {

// A deal that the greedy player below wins in draw-one (126 steps).
inline const std::vector<int> kWinnableDeal = {
    39, 7,  11, 1, 42, 9,  24, 43, 3,  21, 10, 19, 14, 27, 32, 26, 30, 47, 44, 28, 48, 25, 49, 33, 45, 12,
    16, 31, 13, 6, 36, 29, 17, 5,  23, 40, 46, 50, 22, 51, 20, 18, 37, 34, 52, 38, 4,  35, 15, 2,  8,  41};

inline std::vector<int> Ordered() {
    std::vector<int> ids(52);
    std::iota(ids.begin(), ids.end(), 1);
    return ids;
}

// A simple player: foundation moves first, then moves that uncover a card, then the waste, then
// other column moves, never back to a position already seen; else the stock.
inline bool ChooseStep(const KlondikeTable& t, const std::set<uint64_t>& seen, KlondikeStep& out) {
    auto cands = t.Candidates();
    int best = -1, bestRank = 99;
    for (size_t i = 0; i < cands.size(); ++i) {
        KlondikeTable copy = t;
        copy.Place(cands[i].card, cands[i].to);
        if (seen.count(copy.Hash())) continue;
        int rank;
        auto k = cands[i].kind;
        const auto& l = t.Layout();
        if (k == KlondikeCandidate::Kind::ColumnToFoundation ||
            k == KlondikeCandidate::Kind::WasteToFoundation) {
            rank = 0;
        } else if (k == KlondikeCandidate::Kind::ColumnToColumn) {
            auto w = l.Find(cands[i].card);
            rank = (w.pos > 0 && !l.IsFaceUp(w.place.index, w.pos - 1)) ? 1 : 3;
        } else {
            rank = 2;
        }
        if (rank < bestRank) {
            bestRank = rank;
            best = static_cast<int>(i);
        }
    }
    if (best >= 0) {
        out = KlondikeStep::Move(cands[best].card, cands[best].to);
        return true;
    }
    if (t.Layout().TalonCount() == 0) return false;
    out = KlondikeStep::Draw();
    return true;
}

class TableTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        if (!keepStore) engine::SettingsStore::UseMemory();
        PlayerStorageMgr::S()->InitData();
        TableHooks::Reset();
        QuietNativeReports();
        engine::Screen::SetSize(1080, 2340);
        deal = kWinnableDeal;
        GameManager::SetDealChooser([this](eGameDealType, bool) {
            ++deals;
            NewDeal d;
            d.ids = deal;
            d.gameInfo = "game: 7";
            d.gameID = 107;
            d.targetSteps = 126;
            return d;
        });
        gm = GameManager::Create();
        Frame();
    }
    void TearDown() override {
        GameManager::SetDealChooser(nullptr);
        TableHooks::Reset();
        engine::Screen::Reset();
        RuntimeTest::TearDown();
    }

    // The native level reports have no bridge here.
    static void QuietNativeReports() {
        auto& h = TableHooks::Get();
        h.staLevelEnd = nullptr;
        h.pluginLevelEnd = nullptr;
        h.pluginExitLevel = nullptr;
        h.staPlayLevel = nullptr;
        h.pluginPlayLevel = nullptr;
        h.hasCutout = nullptr;
    }
    // Starts a deal and lets the dealing finish.
    void StartPlay(eGameDealType type = eGameDealType::Play) {
        GameMgr::S()->StartGame(type);
        Frames(90);
    }

    static engine::Vec2 ToScreen(engine::Vec3 world) {
        return engine::Camera::MainView().WorldToScreen().Apply(world.XY());
    }
    // The middle of the card's touch box on screen.
    engine::Vec2 CardPoint(const Card& c) const {
        engine::Rect r = c.cardCollider->Bounds();
        return ToScreen({r.x + r.width / 2, r.y + r.height / 2, 0});
    }
    void Settle() {
        for (int i = 0; i < 120; ++i) {
            bool busy = false;
            for (auto& h : gm->allCards)
                if (Card* c = h.Get())
                    busy = busy || c->IsMoving() || c->IsFlipping() || c->HasPendingFront();
            if (!busy && gm->touchTimer <= 0) break;
            Frame();
        }
        Frames(2);
    }
    void TapCard(int id) {
        Card* c = gm->FindCard(id);
        ASSERT_NE(c, nullptr);
        engine::Input::InjectTap(CardPoint(*c));
        Frames(3);
        Settle();
    }
    void TapStock() {
        engine::Input::InjectTap(ToScreen(gm->pileGO->Position()));
        Frames(3);
        Settle();
    }
    // Drags the card (with its run) so that it comes to rest at the local point `to` of the card
    // container.
    void DragCard(int id, engine::Vec3 to) {
        Card* c = gm->FindCard(id);
        ASSERT_NE(c, nullptr);
        engine::Vec2 from = CardPoint(*c);
        engine::Vec2 grab = from - ToScreen(c->Owner().Position());
        engine::Vec2 target = ToScreen(gm->cardsContainer->TransformPoint(to)) + grab;
        engine::Input::InjectPointerDown(from);
        engine::Input::InjectFrameBreak();
        engine::Input::InjectPointerMove(from + engine::Vec2{1, 1});
        engine::Input::InjectFrameBreak();
        engine::Input::InjectPointerMove((from + target) * 0.5f);
        engine::Input::InjectFrameBreak();
        engine::Input::InjectPointerMove(target + engine::Vec2{1, 1});
        engine::Input::InjectFrameBreak();
        engine::Input::InjectPointerUp(target + engine::Vec2{1, 1});
        Frames(6);
        Settle();
    }
    // Where a card put on column k comes to rest.
    engine::Vec3 ColumnTarget(int k) const {
        const auto& column = gm->tableLists[k];
        if (column.empty()) return TableGeometry::ColumnAnchor(k);
        engine::Vec3 p = column.back()->oldPos;
        p.y -= GameManager::FrontOffSetY();
        return p;
    }
    // Plays one step of the model through the screen: foundation moves and draws by taps, column
    // moves by drags. The model must then hold exactly the position that step leads to.
    void PlayThroughScreen(const KlondikeStep& step) {
        KlondikeTable expected = gm->Table();
        ASSERT_TRUE(expected.Play(step));
        if (step.draw)
            TapStock();
        else if (step.to.status == CardStatus::Dest)
            TapCard(step.card);
        else
            DragCard(step.card, ColumnTarget(step.to.index));
        ASSERT_EQ(gm->Table().Hash(), expected.Hash())
            << (step.draw ? std::string("draw")
                          : "card " + std::to_string(step.card) + " to " +
                                std::to_string(static_cast<int>(step.to.status)) + "/" +
                                std::to_string(step.to.index));
    }
    // Every card object lies where the model says, face and order included.
    void ExpectMirrorsModel() {
        const KlondikeLayout& l = gm->Table().Layout();
        for (int c = 0; c < 7; ++c) {
            ASSERT_EQ(gm->tableLists[c].size(), static_cast<size_t>(l.ColumnCount(c)));
            for (int r = 0; r < l.ColumnCount(c); ++r) {
                Card* card = gm->tableLists[c][r].Get();
                ASSERT_NE(card, nullptr);
                EXPECT_EQ(card->cardInfo->CardId(), l.ColumnCard(c, r));
                EXPECT_EQ(card->isFront, l.IsFaceUp(c, r));
                EXPECT_EQ(card->cardStatus, CardStatus::Table);
                EXPECT_EQ(card->cardColumn, c);
                EXPECT_TRUE(card->Owner().LocalPosition() == card->oldPos);
                EXPECT_EQ(card->cardCollider->Enabled(), l.IsFaceUp(c, r));
            }
        }
        ASSERT_EQ(gm->pileList.size(), static_cast<size_t>(l.StockCount()));
        for (int i = 0; i < l.StockCount(); ++i) {
            EXPECT_EQ(gm->pileList[i]->cardInfo->CardId(), l.StockCard(i));
            EXPECT_FALSE(gm->pileList[i]->isFront);
            EXPECT_FALSE(gm->pileList[i]->cardCollider->Enabled());
        }
        ASSERT_EQ(gm->transList.size(), static_cast<size_t>(l.WasteCount()));
        for (int i = 0; i < l.WasteCount(); ++i) {
            EXPECT_EQ(gm->transList[i]->cardInfo->CardId(), l.WasteCard(i));
            EXPECT_TRUE(gm->transList[i]->isFront);
            EXPECT_EQ(gm->transList[i]->cardCollider->Enabled(), i + 1 == l.WasteCount());
        }
        for (int f = 0; f < 4; ++f)
            ASSERT_EQ(gm->destLists[f].size(), static_cast<size_t>(l.FoundationCount(f)));
    }

    bool keepStore = false;
    std::vector<int> deal;
    int deals = 0;
    GameManager* gm = nullptr;
};

} // namespace tabletest
