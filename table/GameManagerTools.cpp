// The table tools on the table engine: the magic wand, which takes the card a foundation needs next
// from wherever it lies and puts it there, and the shuffle, which mixes the stock with the
// face-down column cards and deals them back face down into the same places. Both are paid for
// before they run (the tool dialog), so each changes the rules model and saves the game at once;
// the animation that follows only shows it. Neither records an undo step, a move or a score (the
// waste recycled before a shuffle aside), and both clear the undo list.
#include "table/GameManager.h"

#include "app/DataManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "framework/SFXMgr.h"
#include "framework/Timer.h"
#include "framework/Utils.h"
#include "table/GameData.h"
#include "table/GameUi.h"
#include "table/MagicWandBehaviour.h"
#include "table/TableHooks.h"
#include "table/TablePlayerData.h"

namespace {

void LogError(const std::string& text) {
    engine::Log::Error("GameManager", text);
}

} // namespace

void GameManager::StopTools() {
    m_wandRoutine.Stop();
    m_wandRoutine = engine::RoutineHandle();
    m_magicWandInfo.reset();
    m_isOnMagicWand = false;
    if (m_nShuffleTimer != -1)
        if (auto* timer = Kestrel::Timer::Peek()) timer->Cancel(m_nShuffleTimer);
    m_nShuffleTimer = -1;
    for (auto& h : allCards)
        if (Card* c = h.Get()) {
            c->eventMoveFinished.Remove(this);
            c->eventFlipFinished.Remove(this);
        }
    while (m_nToolHolds > 0)
        HoldToolInput(false);
}

void GameManager::HoldToolInput(bool hold) {
    if (hold) {
        if (m_nToolHolds == 0) m_toolHoldUi = GameUi::CurrentUiId();
        ++m_nToolHolds;
        GameUi::TriggerBlockPanel(true);
    } else if (m_nToolHolds > 0) {
        --m_nToolHolds;
        // Only the interface manager that took the hold gives it back; a new scene starts unblocked.
        if (GameUi::CurrentUiId() == m_toolHoldUi) GameUi::TriggerBlockPanel(false);
    }
    RefreshCardColliders();
}

// ---------------------------------------------------------------- magic wand

// The tool dialog's answer, whichever it was: from now on this deal shows its losses instead of
// offering the wand again.
void GameManager::UseMagicWand(bool bUsed) {
    m_bMagicWandIsShowed = true;
    if (bUsed) {
        ++magicNum;
        SaveRoundInfo();
        if (m_pGameData) m_pGameData->UseMagic(true);
        SetLoseUI(false);
        DealMagicWand();
    } else if (m_bMagicWandOpenWhenFailed) {
        SetLoseUI(true);
    }
}

Card* GameManager::NextCard(const CardInfo& info) const {
    if (info.cardNum >= 13 || info.cardNum < 1) return nullptr;
    CardInfo next = info;
    next.cardNum += 1;
    return FindCard(next);
}

void GameManager::DealMagicWand() {
    if (m_bGameOver || m_magicWandInfo || !m_pGameData) {
        LogError("the magic wand cannot be used now");
        return;
    }
    int dest = -1;
    CardInfoPtr info = NextCollection(dest);
    Card* card = info ? FindCard(*info) : nullptr;
    if (!card || dest < 0 || !card->cardInfo || !m_table.MagicWand(card->cardInfo->CardId(), dest)) {
        LogError("the magic wand found no card to bring");
        return;
    }
    HoldToolInput(true);
    HideHintImmediately();
    // The wand is paid for: the table is saved with the card on its foundation before the wand
    // shows, so a program ended during the animation neither loses nor repeats it.
    SaveDealsNow(-1);
    MagicWandInfo wand;
    wand.card = card;
    wand.destIndex = dest;
    m_magicWandInfo = std::move(wand);
    DoMagicWandAni(*card);
}

void GameManager::DoMagicWandAni(Card& card) {
    m_isOnMagicWand = true;
    if (!canvasGO) canvasGO = engine::Runtime::Get().Find("Canvas");
    engine::SceneObject* canvas = canvasGO.Get();
    engine::SceneObject* wand = canvas && engine::Templates::Has(magicWandTemplate)
                                    ? engine::Templates::Instantiate(magicWandTemplate, canvas)
                                    : nullptr;
    MagicWandBehaviour* behaviour = nullptr;
    if (wand) {
        behaviour = wand->GetComponent<MagicWandBehaviour>();
        if (!behaviour) behaviour = wand->GetComponentInChildren<MagicWandBehaviour>();
    }
    if (!behaviour) {
        // No wand to show: the card goes at once.
        if (wand) engine::SceneObject::Destroy(wand);
        OnMagicWandKnock();
        return;
    }
    engine::Vec2 size = Utils::GetCanvasSize();
    engine::Vec2 p = Utils::WorldToCanvasPoint(card.Owner().Position());
    if (auto* rect = engine::RectTransform::Of(wand))
        rect->anchoredPosition({p.x - size.x / 2 - 20, p.y - size.y / 2 + 20});
    engine::Handle<GameManager> self(this);
    behaviour->mKnockOnCallback = [self] {
        if (GameManager* gm = self.Get()) gm->OnMagicWandKnock();
    };
}

void GameManager::OnMagicWandKnock() {
    if (!m_magicWandInfo) return;
    Card* card = m_magicWandInfo->card.Get();
    if (!card) return;
    SFXMgr::S()->Effect(EffectSound::UseMagicWand);
    MagicWandInfo& wand = *m_magicWandInfo;
    wand.restoreCards.clear();
    wand.restoreOrders.clear();
    if (card->cardColumn < 0 || card->cardStatus != CardStatus::Table) {
        wand.restoreCards.push_back(card);
        wand.restoreOrders.push_back(card->oldOrder);
        card->SetOrder(Card::DRAG_ORDER, true);
        OnCardMoveFinished(*card);
        return;
    }
    const auto& column = tableLists[card->cardColumn];
    bool above = false;
    int order = Card::DRAG_ORDER;
    for (auto& h : column) {
        Card* c = h.Get();
        if (!c) continue;
        if (c == card) above = true;
        if (!above) continue;
        wand.restoreCards.push_back(c);
        wand.restoreOrders.push_back(c == card ? c->oldOrder : c->oldOrder - 1);
        c->SetOrder(order, true);
        order += 2;
    }
    engine::Handle<GameManager> self(this);
    card->eventMoveFinished.Set(this, [self](Card* c) {
        if (GameManager* gm = self.Get(); gm && c) gm->OnCardMoveFinished(*c);
    });
    engine::Vec3 lifted = card->oldPos;
    lifted.y += 0.9f;
    card->SetPos(lifted, true, 0, -1, false, 0);
}

void GameManager::OnCardMoveFinished(Card& card) {
    card.eventMoveFinished.Remove(this);
    if (!m_magicWandInfo) return;
    engine::Handle<GameManager> self(this);
    card.eventFlipFinished.Set(this, [self](Card* c) {
        if (GameManager* gm = self.Get(); gm && c) gm->OnCardFlipFinished(*c);
    });
    const auto& restore = m_magicWandInfo->restoreCards;
    if (restore.size() > 1) {
        float spacing = card.isFront ? FrontOffSetY() : TableGeometry::BACK_OFFSET_Y;
        for (size_t i = 1; i < restore.size(); ++i)
            if (Card* c = restore[i].Get()) {
                engine::Vec3 pos = c->oldPos;
                pos.y += spacing;
                int extra = c->oldOrder > Card::DRAG_ORDER ? c->oldOrder - Card::DRAG_ORDER : 0;
                c->SetPos(pos, true, extra, -1, false, 0);
            }
    }
    if (card.isFront)
        OnCardFlipFinished(card);
    else
        card.SetFront(true, 0.3f, true);
}

void GameManager::OnCardFlipFinished(Card& card) {
    card.eventFlipFinished.Remove(this);
    if (!m_magicWandInfo) return;
    m_wandRoutine = StartRoutine(MoveCardToDestWithDelay(engine::Handle<Card>(&card), 0.3));
}

engine::Routine GameManager::MoveCardToDestWithDelay(engine::Handle<Card> card, double delay) {
    co_await engine::WaitSeconds(delay);
    m_wandRoutine = engine::RoutineHandle();
    HoldToolInput(false);
    if (m_magicWandInfo) {
        const MagicWandInfo& wand = *m_magicWandInfo;
        for (size_t i = 0; i < wand.restoreCards.size() && i < wand.restoreOrders.size(); ++i)
            if (Card* c = wand.restoreCards[i].Get()) c->SetOrder(wand.restoreOrders[i], true);
    }
    m_isOnMagicWand = false;
    std::vector<int> run;
    if (Card* c = card.Get(); c && c->cardInfo) run.push_back(c->cardInfo->CardId());
    // The model holds the card on its foundation already: the card flies there, and a card it
    // uncovered turns face up.
    SyncCards(true, run);
    m_magicWandInfo.reset();
    if (auto* data = DataManager::S()) data->AddDailyTaskProgress(ConstData::eDailyTaskType::UseMagicItem, 1);
    CheckAutoFinish();
    CheckWin();
}

// ---------------------------------------------------------------- shuffle

bool GameManager::CanUseShuffle() const {
    if (m_bGameOver || isAuto || m_bLose || m_magicWandInfo || m_nToolHolds > 0) return false;
    const KlondikeLayout& l = m_table.Layout();
    if (l.StockCount() == 0 && l.WasteCount() == 0) return false;
    for (int c = 0; c < TABLE_COLS; ++c)
        if (l.ColumnDown(c) > 0) return true;
    return false;
}

void GameManager::onClickShuffleCoverCards() {
    if (m_bGameOver || isAuto || m_bLose) {
        LogError("the shuffle cannot be used now");
        return;
    }
    const KlondikeLayout& l = m_table.Layout();
    if (l.StockCount() == 0) {
        if (l.WasteCount() == 0) {
            LogError("the shuffle has no stock and no waste");
            return;
        }
        if (m_table.RecycleWaste()) {
            OnStepRecorded(0);
            HideHintImmediately();
            SetLoseUI(false);
            SyncCards(false);
            Kestrel::EventSystem::S()->Send(
                Kestrel::eGameMessage::RefreshPileCount,
                Kestrel::ObjectArray{std::any(false), std::any(m_bFlipPileOverCount), std::any(false)});
        }
    }
    std::vector<int> pool = m_table.ShufflePool();
    int stock = m_table.Layout().StockCount();
    if (stock == 0 || static_cast<int>(pool.size()) == stock) {
        LogError("the shuffle has no face-down column card to mix");
        return;
    }
    HideHintImmediately();
    HoldToolInput(true);
    DisableAllUserOps();
    std::vector<int> mixed = Utils::RandomSortList(pool);
    if (!m_table.DealShuffled(mixed)) {
        LogError("the shuffle could not deal its cards");
        HoldToolInput(false);
        return;
    }
    // Paid for: saved at once.
    SaveDealsNow(-1);
    SetLoseUI(false);

    // The flight: each mixed card goes to its new place; the face-up cards stay where they are.
    const KlondikeLayout& after = m_table.Layout();
    pileList.clear();
    for (int i = 0; i < after.StockCount(); ++i) {
        Card* c = FindCard(after.StockCard(i));
        if (!c) continue;
        c->cardStatus = CardStatus::Pile;
        c->cardColumn = -1;
        c->SetOrder(i + 1, true);
        c->StartShuffle(PlacePosition(CardStatus::Pile, -1, 0), 1);
        pileList.push_back(c);
    }
    int temporary = 2;
    for (int col = 0; col < TABLE_COLS; ++col) {
        tableLists[col].clear();
        for (int r = 0; r < after.ColumnCount(col); ++r) {
            Card* c = FindCard(after.ColumnCard(col, r));
            if (!c) continue;
            tableLists[col].push_back(c);
            if (r >= after.ColumnDown(col)) continue; // a face-up card keeps its place
            bool fromSecond = c->cardStatus == CardStatus::Table && c->cardColumn == 1;
            if (col == 1 || fromSecond) temporary = 1;
            c->cardStatus = CardStatus::Table;
            c->cardColumn = col;
            c->SetOrder(r + 1, true);
            c->StartShuffle(PlacePosition(CardStatus::Table, col, r), temporary);
        }
    }
    RefreshNextCard();
    engine::Handle<GameManager> self(this);
    if (auto* timer = Kestrel::Timer::S())
        m_nShuffleTimer = timer->Post2Scale(
            [self](int) {
                GameManager* gm = self.Get();
                if (!gm) return;
                gm->m_nShuffleTimer = -1;
                if (auto* pile = gm->pileGO.Get()) pile->SetActive(true);
                gm->HoldToolInput(false);
            },
            2 * TimeScale());
}
