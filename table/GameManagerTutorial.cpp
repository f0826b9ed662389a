// The card tutorial on the table engine: a scripted deal taught step by step. Every other card is
// greyed and cannot be touched, a finger points at the cards to move, the narrator box explains,
// and a step ends when its cards have arrived where the script wants them. The tutorial's table is
// an ordinary table for the rules (moves count and score), but it is never saved and never ends
// as a recorded deal: the player's saved game stays as it was.
#include "table/GameManager.h"

#include "app/TextDialog.h"
#include "app/UIMgr.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "framework/Utils.h"
#include "table/GameData.h"
#include "table/TableHooks.h"
#include "table/TablePlayerData.h"
#include "table/TutorialDoneDialog.h"

#include <algorithm>

namespace {

// These names are both scheduled and cancelled through Invoke and CancelInvoke, so the strings
// must match those registered in DefineGuideMethods.
constexpr const char* kNextGuideStep = "NextGuideStep";
constexpr const char* kShowGuideHint = "ShowGuideHint";
constexpr const char* kAutoSwitchGameGuide = "AutoSwitchGameGuide";

UIMgr* Ui() {
    return UIMgr::Current();
}

} // namespace

// The names a script step may call. NextGuideStep checks a step's method against this list before
// invoking it, so a new method has to be added both here and in DefineGuideMethods.
const std::vector<std::string>& GameManager::KnownGuideMethods() {
    static const std::vector<std::string> kMethods = {"NextGuideStep",       "ShowGuideHint",
                                                      "HideGuideHint",       "AutoSwitchGameGuide",
                                                      "HandleGuideFinished", "HandleQuitGuide"};
    return kMethods;
}

void GameManager::DefineGuideMethods() {
    DefineMethod(kNextGuideStep, [this] { NextGuideStep(); });
    DefineMethod(kShowGuideHint, [this] { ShowGuideHint(); });
    DefineMethod("HideGuideHint", [this] { HideGuideHint(); });
    DefineMethod(kAutoSwitchGameGuide, [this] { AutoSwitchGameGuide(); });
    DefineMethod("HandleGuideFinished", [this] { HandleGuideFinished(); });
    DefineMethod("HandleQuitGuide", [this] { HandleQuitGuide(); });
}

// ---------------------------------------------------------------- start and build

void GameManager::ShowTutorial() {
    if (auto* hide = m_goHideInMenu.Get()) hide->SetActive(true);
    resetGameData(true);
    // The deal in progress ends unpassed for the statistics.
    auto& hooks = TableHooks::Get();
    int wins = TablePlayerData::TotalWinCount();
    GameMgr* mgr = GameMgr::Peek();
    // The moves and seconds come from GameMgr's record, not from the tutorial record created
    // below. With no manager or no record both are reported as 0.
    std::shared_ptr<GameData> record = mgr ? mgr->m_pGameData : nullptr;
    int moves = record ? record->Moves() : 0;
    int seconds = record ? record->PlayedTime() : 0;
    TableHooks::Call(hooks.staLevelEnd, wins + 1, false, moves,
                     engine::Json::Dump(nlohmann::json{{"remain_life", seconds}}));
    TableHooks::Call(hooks.pluginLevelEnd, wins + 1, false, wins, std::string());
    // The tutorial counts on a record of its own, which is never written anywhere.
    m_pGameData = GameData::Create(1, -1);
    // Set before the build, because a failed build goes through HideTutorial, and ClearGuideRes
    // there must have the last word on this flag.
    m_bTutorialTable = true;
    PrepareGuideData(1);
}

// gid counts from 1, so deal 1 is read from index 0. Either failure hands over to HideTutorial,
// which starts an ordinary deal instead of leaving an empty table.
void GameManager::PrepareGuideData(int gid) {
    auto deals = GuideParser::Deals();
    if (!deals || gid < 1 || gid > static_cast<int>(deals->size())) {
        engine::Log::Error("GameManager",
                           "no tutorial deal " + std::to_string(gid) + "; an ordinary deal instead");
        HideTutorial();
        return;
    }
    // A copy, kept local until the table stands: m_guideDeal is set only after ConstructDeal
    // succeeds, and NextGuideStep does nothing without it.
    GuideDeal deal = (*deals)[static_cast<size_t>(gid - 1)];
    if (!ConstructDeal(deal)) {
        engine::Log::Error("GameManager",
                           "the tutorial deal does not make a table; an ordinary deal instead");
        HideTutorial();
        return;
    }
    m_guideCardNums = 0;
    m_guideStepIndex = 0;
    m_guideDeal = std::move(deal);
    Invoke(kNextGuideStep, 0.3);
}

// Turns the script's slots into the piles the rules model restores from, then lays them out. Empty
// slots are skipped, so rows are counted over the cards really present. Returns false when the
// model refuses the piles.
bool GameManager::ConstructDeal(const GuideDeal& deal) {
    KlondikeLayout::Piles piles;
    auto id = [](const GuideCard& g) { return g.cardInfo.CardId(); };
    // Every card shows the face the deal gives it: the model counts the face-down cards under
    // the first face-up one; a face-down card above it is kept face down by the table's cards.
    std::map<int, std::pair<int, int>> faceDown;
    for (int c = 0; c < TABLE_COLS; ++c) {
        bool faceUpSeen = false;
        for (const auto& g : deal.tables[static_cast<size_t>(c)]) {
            if (!g) continue;
            // The column's size before the push is this card's row. For a column of down, up, down
            // the first card raises piles.down to 1, the second sets faceUpSeen, and the third is
            // noted in faceDown as row 2 while piles.down stays 1.
            if (!g->front && faceUpSeen) faceDown[id(*g)] = {c, static_cast<int>(piles.columns[c].size())};
            faceUpSeen = faceUpSeen || g->front;
            if (!faceUpSeen) ++piles.down[c];
            piles.columns[c].push_back(id(*g));
        }
    }
    for (const auto& g : deal.draw)
        if (g) piles.stock.push_back(id(*g));
    // A foundation is given by its top card alone and filled up from the ace: a top card numbered
    // 3 yields 1, 2 and 3 of its suit. An empty slot leaves the pile empty.
    for (int f = 0; f < TOTAL_SUITS; ++f)
        if (const auto& g = deal.foundation[static_cast<size_t>(f)])
            for (int k = 1; k <= g->cardInfo.cardNum; ++k)
                piles.foundations[f].push_back(KlondikeCard::Id(static_cast<int>(g->cardInfo.cardSuit), k));

    // In place before the layout creates and syncs the cards, and cleared again if the layout is
    // refused, so no entry outlives a table that was not made.
    m_guideFaceDown = faceDown;
    if (!LayOutPosition(piles, true)) {
        m_guideFaceDown.clear();
        return false;
    }
    m_nDealCards = 0; // every card was put in place without a move: no report belongs to the build
    m_guideTouchable.clear();
    // Nothing can be touched until the first step says what.
    DisableAllUserOps();
    return true;
}

// Restores into a local table first: piles the model refuses return false with the present cards
// and m_table untouched. Only after that are the old cards destroyed and the model replaced.
bool GameManager::LayOutPosition(const KlondikeLayout::Piles& piles, bool plainFaces) {
    KlondikeTable table(false);
    if (!table.Restore(piles)) return false;
    DestroyAllCards();
    m_table = table;
    m_nDealCards2 = 0;
    m_bLargerTextCard = TablePlayerData::LargerTextCard();
    const KlondikeLayout& l = m_table.Layout();
    auto build = [this, plainFaces](int cardId) {
        Card* card = MakeCard(cardId);
        if (!card || !card->cardInfo || !plainFaces) return;
        // The tutorial shows the plain faces, whatever the player has chosen.
        auto info = std::make_shared<CardInfo>(*card->cardInfo);
        // The grade is changed on a fresh copy of the info, so anything else holding the card's
        // earlier info object does not see the change.
        info->cardGrade = 1;
        card->SetInfo(info);
    };
    for (int c = 0; c < TABLE_COLS; ++c)
        for (int r = 0; r < l.ColumnCount(c); ++r)
            build(l.ColumnCard(c, r));
    for (int i = 0; i < l.StockCount(); ++i)
        build(l.StockCard(i));
    for (int i = 0; i < l.WasteCount(); ++i)
        build(l.WasteCard(i));
    for (int f = 0; f < TOTAL_SUITS; ++f)
        for (int cardId : l.FoundationCards(f))
            build(cardId);
    // Needs the cards of all four kinds of pile to exist, hence the build loops above. The loop
    // below then puts each card straight at its oldPos.
    SyncCards(false);
    for (auto& h : allCards)
        if (Card* c = h.Get()) c->Owner().SetLocalPosition(c->oldPos);
    RefreshCards(false);
    return true;
}

// ---------------------------------------------------------------- steps

void GameManager::NextGuideStep() {
    // Starts the step at m_guideStepIndex but does not move past a valid one: whoever finishes a
    // step raises the index first and then calls this. The arrival count restarts at 0 for each
    // step.
    m_guideCardNums = 0;
    HideGuideHint();
    // The deal is gone once the tutorial has quit or been cleared, so a call that comes late ends
    // here.
    if (!m_guideDeal) return;
    const auto& steps = m_guideDeal->steps;
    // An empty slot (a step number the data does not define) teaches nothing: it is passed over.
    while (m_guideStepIndex < static_cast<int>(steps.size()) &&
           !steps[static_cast<size_t>(m_guideStepIndex)]) {
        engine::Log::Warning("GameManager",
                             "tutorial step " + std::to_string(m_guideStepIndex + 1) + " is missing");
        ++m_guideStepIndex;
    }
    if (m_guideStepIndex >= static_cast<int>(steps.size())) {
        m_guideStep = nullptr;
        HandleGuideFinished();
        return;
    }
    m_guideStep = steps[static_cast<size_t>(m_guideStepIndex)];
    if (!m_guideStep->method) {
        HandleGuideStep(*m_guideStep);
        return;
    }
    const std::string& method = *m_guideStep->method;
    const auto& known = KnownGuideMethods();
    if (std::find(known.begin(), known.end(), method) == known.end()) {
        engine::Log::Error("GameManager",
                           "tutorial step names an unknown method \"" + method + "\"; skipped");
        // Raising the index before the recursive call keeps the recursion finite: it goes no
        // deeper than the steps that are left.
        ++m_guideStepIndex;
        NextGuideStep();
        return;
    }
    // The index still points at this step when the method runs. AutoSwitchGameGuide raises it
    // itself, and HandleQuitGuide drops the deal, so no later step is needed.
    Invoke(method, 0);
}

// Locks everything first and then opens what this step needs, so nothing stays touchable from the
// step before. A step with a valid source waits for a move; one without is just text.
void GameManager::HandleGuideStep(const GuideStep& step) {
    DisableAllUserOps();
    m_guideTouchable.clear();
    if (step.source.IsValid())
        GrayAllCards(true);
    else if (UIMgr* ui = Ui())
        ui->ShowGrayPanel(-1);
    if (step.hint && step.hint->when == GuideHintWhen::Head) ShowHint(step);
    // A text step ends here. The callbacks in ShowHint move it on, since no card arrival will.
    if (!step.source.IsValid()) return;

    // Opens the last count cards of a list: with 6 cards and a count of 2, indexes 4 and 5. The
    // max with 0 opens the whole list when it holds fewer cards than asked.
    auto unlock = [this](const std::vector<engine::Handle<Card>>& list, int count) {
        int n = static_cast<int>(list.size());
        for (int i = std::max(0, n - count); i < n; ++i)
            if (Card* c = list[static_cast<size_t>(i)].Get()) {
                c->EnableGrayCover(false);
                if (c->cardInfo) m_guideTouchable.push_back(c->cardInfo->CardId());
            }
    };
    const GuideAreaInfo& src = step.source;
    if (src.area == GuideArea::Draw) {
        if (step.destination.area == GuideArea::Draw) {
            // Draw as both source and destination is a step on the stock pile itself: its object
            // is made active and no card joins the touchable list.
            if (auto* pile = pileGO.Get()) pile->SetActive(true);
        } else {
            unlock(transList, step.cards);
        }
    } else if (src.area == GuideArea::Table && src.index >= 1 && src.index <= TABLE_COLS) {
        // Script indexes count from 1, so index 3 means tableLists[2]; the range check above
        // guards the subtraction.
        unlock(tableLists[src.index - 1], step.cards);
    }
    // Comes after the touchable list is filled, so the refresh works from this step's cards.
    RefreshCardColliders();

    HideGuideHint();
    Invoke(kShowGuideHint, 1);

    // Cards at the destination lose their grey to show the target, but they are not added to
    // m_guideTouchable.
    const GuideAreaInfo& des = step.destination;
    auto ungray = [](const std::vector<engine::Handle<Card>>& list) {
        for (auto& h : list)
            if (Card* c = h.Get()) c->EnableGrayCover(false);
    };
    if (des.area == GuideArea::Draw) {
        if (!pileList.empty())
            if (Card* top = pileList.back().Get()) top->EnableGrayCover(false);
    } else if (des.area == GuideArea::Foundation && des.index >= 1 && des.index <= TOTAL_SUITS) {
        ungray(destLists[des.index - 1]);
    } else if (des.area == GuideArea::Table && des.index >= 1 && des.index <= TABLE_COLS) {
        ungray(tableLists[des.index - 1]);
    }
}

// Columns change card by card, while the foundations, transList and pileList change at their last
// card only. Cards deeper in those lists keep the cover state they had.
void GameManager::GrayAllCards(bool enabled) {
    auto top = [enabled](const std::vector<engine::Handle<Card>>& list) {
        if (!list.empty())
            if (Card* c = list.back().Get()) c->EnableGrayCover(enabled);
    };
    for (auto& column : tableLists)
        for (auto& h : column)
            if (Card* c = h.Get()) c->EnableGrayCover(enabled);
    for (auto& d : destLists)
        top(d);
    top(transList);
    top(pileList);
}

// ---------------------------------------------------------------- the finger

void GameManager::ShowGuideHint() {
    // This runs by name one second after a step starts or a touch ends, and by then the step may
    // be gone.
    if (!m_guideStep) return;
    const GuideStep& step = *m_guideStep;
    const GuideAreaInfo& src = step.source;
    if (src.area == GuideArea::Draw) {
        if (step.destination.area == GuideArea::Draw) {
            if (!pileList.empty())
                if (Card* top = pileList.back().Get()) ShowFinger(*top, true);
            return;
        }
        // Points at the first card of the run to move: with 5 cards and 2 to move, index 3. If the
        // list is shorter than the run the index is negative and no finger shows.
        int at = static_cast<int>(transList.size()) - step.cards;
        if (at >= 0 && at < static_cast<int>(transList.size()))
            if (Card* c = transList[static_cast<size_t>(at)].Get()) ShowFinger(*c, true);
        return;
    }
    if (src.area == GuideArea::Table) {
        if (src.index < 1 || src.index > TABLE_COLS) return;
        const auto& column = tableLists[src.index - 1];
        int at = static_cast<int>(column.size()) - step.cards;
        if (at >= 0 && at < static_cast<int>(column.size()))
            if (Card* c = column[static_cast<size_t>(at)].Get()) ShowFinger(*c, step.cards == 1);
    }
}

// Drops both the finger on screen and one still waiting to appear, so scheduling ShowGuideHint
// after this leaves a single pending call.
void GameManager::HideGuideHint() {
    CancelInvoke(kShowGuideHint);
    HideFinger();
}

void GameManager::ShowFinger(Card& card, bool single) {
    HideFinger();
    if (!canvasGO) canvasGO = engine::Runtime::Get().Find("Canvas");
    engine::SceneObject* canvas = canvasGO.Get();
    // Without a canvas or a template the step goes on without a finger, as no step waits for one.
    if (!canvas || !engine::Templates::Has(fingerTemplate)) return;
    engine::Vec2 size = Utils::GetCanvasSize();
    engine::Vec2 p = Utils::WorldToCanvasPoint(card.Owner().Position());
    engine::SceneObject* finger = engine::Templates::Instantiate(fingerTemplate, canvas);
    if (!finger) return;
    // Half the canvas size is taken off to measure from its centre. On a 1000 by 2000 canvas, a
    // card at (600, 900) gives x = 600 - 500 + 48 = 148, and y = 900 - 1000 - 50 = -150 for a
    // single card or -122 for a run.
    if (auto* rect = engine::RectTransform::Of(finger))
        rect->anchoredPosition({p.x - size.x / 2 + 48, p.y - size.y / 2 - (single ? 50.0f : 22.0f)});
    m_guideFingerGO = finger;
}

void GameManager::HideFinger() {
    if (engine::SceneObject* finger = m_guideFingerGO.Get()) engine::SceneObject::Destroy(finger);
    m_guideFingerGO = nullptr;
}

// ---------------------------------------------------------------- hints and text steps

void GameManager::ShowHint(const GuideStep& step) {
    if (!step.hint) return;
    const GuideHint& hint = *step.hint;
    // A thumb hint draws nothing; its number is part of the data only.
    if (hint.type == GuideHintType::Thumb) return;
    std::string text = TableHooks::Get().Localize(hint.text);
    engine::Handle<GameManager> self(this);
    // Copied into the callbacks as a plain value, so they need not reach back to a step that may
    // have been replaced by then.
    bool hasSource = step.source.IsValid();
    TextDialog::ShowText(
        text,
        [self, hasSource] {
            GameManager* gm = self.Get();
            if (!gm) return;
            // Cancelled before the index is raised; otherwise the pending switch would raise it a
            // second time and skip a step.
            gm->CancelInvoke(kAutoSwitchGameGuide);
            if (hasSource) return; // the text stays until the move is made
            if (UIMgr* ui = Ui()) ui->HideGrayPanel();
            ++gm->m_guideStepIndex;
            gm->NextGuideStep();
        },
        [self, hasSource] {
            // A text step moves on by itself after 1.5 seconds unless the other callback comes
            // first. A step with a source waits for its cards to arrive.
            if (GameManager* gm = self.Get(); gm && !hasSource) gm->Invoke(kAutoSwitchGameGuide, 1.5);
        });
}

// Moves the script on without a card arriving. The tail hint has to be read before the index is
// raised and NextGuideStep replaces m_guideStep.
void GameManager::AutoSwitchGameGuide() {
    if (UIMgr* ui = Ui()) ui->HideGrayPanel();
    HideGuideHint();
    if (!m_guideStep) return;
    // A tail hint shows what it shows and the script goes on: no step waits on a hint that draws
    // nothing.
    if (m_guideStep->hint && m_guideStep->hint->when == GuideHintWhen::Tail) ShowHint(*m_guideStep);
    ++m_guideStepIndex;
    NextGuideStep();
}

// ---------------------------------------------------------------- touches and arrivals

void GameManager::HandleTouchBegan(Card&) {
    if (m_guideStep) HideGuideHint();
}

void GameManager::HandleTouchEnd(Card&) {
    if (!m_guideStep) return;
    // Cancels a call still pending from an earlier touch, so the one-second wait starts again from
    // the latest release.
    HideGuideHint();
    Invoke(kShowGuideHint, 1);
}

// Called as a card arrives, and decides when a move step is done. While m_nDealCards is above 0
// each report just uses up one count; ConstructDeal sets it to 0, so a tutorial's first real move
// is judged.
void GameManager::HandleGuideCardMoved(Card& card, bool animated) {
    if (m_nDealCards > 0) {
        --m_nDealCards;
        return;
    }
    GameMgr* mgr = GameMgr::Peek();
    if (!animated || !mgr || !mgr->isInTutorial || !m_guideStep) return;
    const GuideStep& step = *m_guideStep;
    if (!step.destination.IsValid() || !step.destination.IsCardInArea(card)) return;
    // A run ends the step with its last card: for a step of 2 cards the first arrival counts 1 and
    // returns, and the second counts 2 and goes on.
    if (++m_guideCardNums < step.cards) return;
    m_guideCardNums = 0;
    HideGuideHint();
    if (step.hint && step.hint->when == GuideHintWhen::Tail) ShowHint(step);
    ++m_guideStepIndex;
    NextGuideStep();
}

// ---------------------------------------------------------------- the end

void GameManager::HandleGuideFinished() {
    DisableAllUserOps();
    m_guideTouchable.clear();
    GrayAllCards(false);
    TextDialog::Close(false);
    // A switch still pending from the last text would otherwise raise the index past the end and
    // run this ending again.
    CancelInvoke(kAutoSwitchGameGuide);
    // The first deal's script ends itself with a step naming HandleQuitGuide (the data's last
    // step); when its steps run out first the table stays as it is, without touch input.
    if (m_guideDeal && m_guideDeal->gid != 1) HandleQuitGuide();
}

void GameManager::HandleQuitGuide() {
    if (!m_guideDeal) return; // already quit
    // Dropped before the dialog opens, so a second call stops at the check above and cannot open
    // another one.
    m_guideDeal.reset();
    engine::Handle<GameManager> self(this);
    // The table is left from the dialog's callback; if the dialog cannot be shown, the tutorial is
    // left at once so the player is not stuck in it.
    if (!TutorialDoneDialog::Show([self] {
            if (GameManager* gm = self.Get()) gm->HideTutorial();
        }))
        HideTutorial();
}

// Undoes the tutorial's hold on the table. HideGuideHint and the two cancels together stop the
// three timed calls the steps use, so none fires into the next deal.
void GameManager::ClearGuideRes() {
    m_guideDeal.reset();
    m_guideStep = nullptr;
    m_guideTouchable.clear();
    HideGuideHint();
    CancelInvoke(kNextGuideStep);
    CancelInvoke(kAutoSwitchGameGuide);
    if (auto* container = cardsContainer.Get()) {
        container->SetLocalRotation(0);
        container->SetLocalScale({1, 1, 1});
    }
    if (UIMgr* ui = Ui()) ui->HideGrayPanel();
    if (auto* pile = pileGO.Get()) pile->SetActive(true);
    m_bTutorialTable = false;
    // Last on purpose: the touchable list is empty and the tutorial flag is off by now, so the
    // colliders are refreshed for an ordinary table.
    RefreshCardColliders();
}

// The common way out, for a finished tutorial and for one that could not be built. The guide state
// is cleared before StartGame, so the new deal does not begin with the tutorial flag or its
// timers.
void GameManager::HideTutorial() {
    ClearGuideRes();
    TextDialog::Close(false);
    if (GameMgr* mgr = GameMgr::S()) mgr->StartGame(eGameDealType::Play, 0, 0, -1);
}
