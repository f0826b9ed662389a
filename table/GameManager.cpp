/*
 * Runs the card table: m_table holds the rules and the true position, and the Card objects on
 * screen mirror it. A move changes the model first; if its step count changed, OnStepRecorded
 * books score and save, SyncCards moves the cards and CheckWin may end the deal. StartGame resumes
 * the saved deal or deals anew, after resetGameData has cleared what the last deal left. OnUpdate
 * drives the cool-down, idle hints, automatic finish and stock taps. Flags such as m_bGameOver,
 * isAuto, m_bInputBlocked and m_isOnMagicWand decide who may act, so a new action has to check
 * them too.
 */
#include "table/GameManager.h"

#include "app/DataManager.h"
#include "framework/FadeAction.h"
#include "framework/FileMgr.h"
#include "framework/Utils.h"
#include "table/DealChoice.h"

#include "app/TextDialog.h"
#include "table/MagicWandBehaviour.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/Log.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Timer.h"
#include "table/CardArt.h"
#include "table/DealLines.h"
#include "table/GameData.h"
#include "table/GameUi.h"
#include "table/TableHooks.h"
#include "table/TablePlayerData.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace {

using engine::Vec3;
using Kestrel::eGameMessage;

// A handle and not a bare pointer, so Instance gives null once the table object is destroyed.
engine::Handle<GameManager>& TheInstance() {
    static engine::Handle<GameManager> instance;
    return instance;
}

// Empty until SetDealChooser fills it; ChooseDeal then turns to ChooseFromResources.
GameManager::DealChooser& TheChooser() {
    static GameManager::DealChooser chooser;
    return chooser;
}

void Send(eGameMessage id, Kestrel::ObjectArray params = {}) {
    Kestrel::EventSystem::S()->Send(id, params);
}

Kestrel::Timer* TheTimer() {
    return Kestrel::Timer::S();
}

void Sound(const char* name) {
    TableHooks::Call(TableHooks::Get().playCardSound, std::string(name));
}

// Edges that only touch count as overlapping, because the comparisons include equality: spans 0 to
// 2 and 2 to 4 overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

engine::SceneObject* Anchor(const char* name, engine::SceneObject* parent, Vec3 pos, bool collider) {
    auto* o = engine::SceneObject::Create(name, parent);
    o->SetLocalPosition(pos);
    o->SetLocalScale({TableGeometry::kCardScale, TableGeometry::kCardScale, 1});
    if (collider) {
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size(TableGeometry::kCardBoxSize);
        box->offset(TableGeometry::kCardBoxOffset);
        box->SetEnabled(false); // on only while a drop is tested
    }
    return o;
}

// Places are drawn above the interface's root canvas (the table's background, order 0) and below
// every card: a card's lowest order is 1 too, and the places are visited first (the card container
// comes after them), so they lie under the cards.
constexpr int kPlaceOrder = 1;

void PlaceSprite(engine::SceneObject& o, const char* art, int order) {
    auto* sr = o.AddComponent<engine::SpriteRenderer>();
    sr->sprite(CardArt::Get(art));
    sr->sortingOrder(order);
}

// The foundation's particle effect: a burst of sparks (of the suit, once an ace lies there) flying
// up and out and falling back, in front of the cards.
void AddFoundationSparks(engine::SceneObject& anchor) {
    auto* o = engine::SceneObject::Create("Particle", &anchor);
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->sprite(CardArt::Get("table_spark"));
    ps->sortingOrder(Card::ZORDERS_UNIT * (Card::DRAG_ORDER + 20));
    auto& s = ps->settings;
    s.burst = 18;
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.7f;
    s.speedMin = 1.4f;
    s.speedMax = 3.2f;
    s.direction = 90;
    s.spread = 300;
    s.gravity = {0, -5.f};
    s.startSize = 0.42f;
    s.endSize = 0.08f;
    s.startColor = {1, 1, 1, 1};
    s.endColor = {1, 0.92f, 0.55f, 0};
    s.spinMax = 180;
    s.emitRadius = 0.25f;
    o->SetActive(false);
}

// The hint text "Move d of d" with the move's number and the count.
std::string MoveText(int index, int sum) {
    // Takes two forms of the localized text. With a "{0}" it is formatted; otherwise the first "
    // d" is replaced twice. For index 0 of 3, "Move d of d" becomes "Move 1 of d" and then "Move 1
    // of 3". A translation with fewer marks ends the loop early.
    std::string text = TableHooks::Get().Localize("Move d of d");
    if (text.find("{0}") != std::string::npos)
        return Kestrel::FormatArgs(text, {std::to_string(index + 1), std::to_string(sum)});
    for (const std::string& value : {std::to_string(index + 1), std::to_string(sum)}) {
        auto at = text.find(" d");
        if (at == std::string::npos) break;
        text.replace(at + 1, 1, value);
    }
    return text;
}

// The last resort of ChooseDeal: ids 1 to kCards, each once, in random order. Only the ids are
// filled in, so the deal brings no label or number of its own.
NewDeal ShuffledDeal() {
    NewDeal deal;
    deal.ids.resize(KlondikeLayout::kCards);
    std::iota(deal.ids.begin(), deal.ids.end(), 1);
    std::mt19937 rng(std::random_device{}());
    std::shuffle(deal.ids.begin(), deal.ids.end(), rng);
    return deal;
}

} // namespace

// ---------------------------------------------------------------- set-up

GameManager* GameManager::Instance() {
    return TheInstance().Get();
}

void GameManager::SetDealChooser(DealChooser chooser) {
    TheChooser() = std::move(chooser);
}

// Builds the tree of the table. All places hang under HideInMenu, which stays inactive until
// StartGame; the cards get a container beside it, because they are destroyed rather than hidden
// when a deal ends.
GameManager* GameManager::Create(engine::SceneObject* parent) {
    Card::RegisterTemplate();
    engine::Runtime::BuildScope scope;
    auto* root = engine::SceneObject::Create("Table", parent);
    auto* hide = engine::SceneObject::Create("HideInMenu", root);
    auto* pile = Anchor("Pile", hide, {TableGeometry::MAX_X, TableGeometry::kTopRowY, 0}, false);
    auto* pileBox = pile->AddComponent<engine::BoxCollider2D>();
    pileBox->size(TableGeometry::kCardBoxSize);
    pileBox->offset(TableGeometry::kCardBoxOffset);
    // The stock marker blinks when the only hint is to draw (HaloEffect).
    auto* pileFade = pile->AddComponent<FadeAction>();
    pileFade->fadeTime = kHaloFadeTime;
    pileFade->minOpacity = 0.05f;
    pileFade->maxOpacity = 0.6f;
    pileFade->steps.SetFrameRate(kHaloStepsPerSecond);
    // The stock's markers lie under its cards: its outline, the turn-over mark that an empty stock
    // shows, and the lock of a locked stock.
    auto* normal = engine::SceneObject::Create("PileNormal", pile);
    PlaceSprite(*normal, "table_place_stock", kPlaceOrder);
    auto* unlimited = engine::SceneObject::Create("UnlimitIcon", pile);
    PlaceSprite(*unlimited, "table_mark_turnover", kPlaceOrder);
    auto* lock = engine::SceneObject::Create("PileLock", pile);
    PlaceSprite(*lock, "table_mark_lock", kPlaceOrder);
    lock->SetActive(false);
    GameManager* gm = root->AddComponent<GameManager>();
    gm->m_goHideInMenu = hide;
    gm->pileGO = pile;
    gm->m_goPileNormal = normal;
    gm->m_goUnlimitIcon = unlimited;
    gm->m_goPileLock = lock;
    // The places: an empty column shows that a king goes there, an empty foundation an ace; the
    // waste has one base under its first slot.
    for (int c = 0; c < TABLE_COLS; ++c) {
        auto* anchor =
            Anchor(("Table" + std::to_string(c)).c_str(), hide, TableGeometry::ColumnAnchor(c), true);
        PlaceSprite(*anchor, "table_place_column", kPlaceOrder);
        gm->tableTransforms[c] = anchor;
    }
    // Foundations and waste slots are built at x 0. Their real x depends on the hand setting and
    // comes from ChangeLeftOrRightHand, which runs in OnStart and again in StartGame.
    for (int f = 0; f < TOTAL_SUITS; ++f) {
        auto* anchor =
            Anchor(("Dest" + std::to_string(f)).c_str(), hide, {0, TableGeometry::kTopRowY, 0}, true);
        PlaceSprite(*anchor, "table_place_foundation", kPlaceOrder);
        // its first child: the sparks of a card arriving (Card plays them at the end of the move)
        AddFoundationSparks(*anchor);
        gm->destTransforms[f] = anchor;
    }
    for (int i = 0; i < 3; ++i) {
        auto* anchor =
            Anchor(("Trans" + std::to_string(i)).c_str(), hide, {0, TableGeometry::kTopRowY, 0}, false);
        if (i == 0) PlaceSprite(*anchor, "table_place_slot", kPlaceOrder);
        gm->transTransforms[i] = anchor;
    }
    auto* box = engine::SceneObject::Create("RewardBox", hide);
    box->SetActive(false);
    gm->m_goRewardBox = box;
    gm->cardsContainer = engine::SceneObject::Create("Cards", root);
    hide->SetActive(false);
    return gm;
}

void GameManager::OnCreate() {
    TheInstance() = this;
    Card::RegisterTemplate();
    MagicWandBehaviour::RegisterTemplate();
    // One slot more than there are cards, so a card id from 1 to kCards is the index and slot 0
    // stays null.
    m_byId.assign(KlondikeLayout::kCards + 1, nullptr);
    exchang_100_count = KlondikeTable::EXCHANGE_100_COUNT;
    canHint = true;
    DefineGuideMethods();
    Kestrel::EventSystem::S()->Register(eGameMessage::ScreenSizeChanged,
                                        Kestrel::OnEvent(this, &GameManager::OnScreenSizeChanged));
}

void GameManager::OnStart() {
    ApplyScreenGeometry();
    ChangeLeftOrRightHand();
}

void GameManager::OnDestroy() {
    if (auto* bus = Kestrel::EventSystem::S())
        bus->UnRegister(eGameMessage::ScreenSizeChanged,
                        Kestrel::OnEvent(this, &GameManager::OnScreenSizeChanged));
    if (auto* timer = Kestrel::Timer::Peek()) {
        if (m_nBlockTimer != -1) timer->Cancel(m_nBlockTimer);
    }
    StopTools();
    // Clears the shared handle only when it points to this table or to nothing, so a newer table
    // that has already registered itself keeps its place.
    if (TheInstance().Get() == this || !TheInstance()) TheInstance() = nullptr;
}

void GameManager::OnScreenSizeChanged(int, const Kestrel::ObjectArray&) {
    ApplyScreenGeometry();
}

// The top inset counts only when the hooks report a cutout, and is 0 otherwise. With a deal in
// progress the columns are laid again, because the room above the bottom bar is measured in world
// units and changes with the scale.
void GameManager::ApplyScreenGeometry() {
    auto& hooks = TableHooks::Get();
    bool cutout = hooks.hasCutout && hooks.hasCutout();
    float inset = cutout && hooks.topInset ? hooks.topInset() : 0;
    auto fit = TableGeometry::FitScreen(static_cast<float>(engine::Screen::Width()),
                                        static_cast<float>(engine::Screen::Height()), cutout, inset);
    Owner().SetLocalScale({fit.scale, fit.scale, 1});
    Owner().SetLocalPosition(fit.position);
    if (m_pGameData) ForceRefreshTableList();
}

float GameManager::FrontOffSetY() {
    return TableGeometry::FrontOffsetY(TablePlayerData::LargerTextCard());
}

float GameManager::TimeScale() {
    return TablePlayerData::AnimationSpeed();
}

// ---------------------------------------------------------------- the deal

void GameManager::StartGame(std::shared_ptr<GameData> gameData, int) {
    m_pGameData = std::move(gameData);
    if (auto* hide = m_goHideInMenu.Get()) hide->SetActive(true);
    ChangeLeftOrRightHand();
    // The reset must come before loading or dealing: MakeCard appends to allCards, so cards of an
    // earlier deal would otherwise stay in the list and on the screen.
    resetGameData(true);
    GameMgr* mgr = GameMgr::S();
    eGameDealType type = mgr ? mgr->GameDealType() : eGameDealType::Play;
    // Reaches the deal chooser as fromTable. Only RestartGame sets it to true, and only around its
    // own dealCards call.
    m_bDealFromTable = false;
    // Only an ordinary deal resumes; a daily challenge never replaces the saved game.
    if (type == eGameDealType::Play && GameData::HaveSavedDeal()) {
        std::string error;
        if (LoadDeals(error)) {
            // Follows the reset on purpose: it puts back the counters of hints, undos and wands
            // that the reset has just set to 0.
            LoadRoundInfo();
            TableHooks::Call(TableHooks::Get().setHapticsActive, true);
            return;
        }
        engine::Log::Error("GameManager", "the saved game cannot be resumed (" + error + "); dealt anew");
        // A partial table is never shown: the deal starts over (the same cards when the saved
        // game names them) and the broken keys go.
        auto& store = engine::SettingsStore::Get();
        // The card ids and the header are read before ClearDeals, which removes the saved game
        // they come from.
        std::vector<int> ids = SavedGame::ReadDealCards(store);
        SavedGame::Header header;
        bool labelled = SavedGame::DecodeHeader(store.GetString(SavedGame::kGameData), header) ==
                        SavedGame::HeaderRead::Read;
        GameData::ClearDeals();
        // A failed LoadDeals may already have loaded the header into the record or replaced
        // m_table, so the table and the record are both brought back to their start.
        resetGameData(true);
        m_pGameData->Reset();
        if (!ids.empty()) {
            m_listCurrentGameCards = ids;
            if (labelled) {
                m_pGameData->GameInfo(header.info);
                m_pGameData->GameID(header.gameID);
            }
            // false keeps the cards just read. If they are no valid deal, dealCards falls back to
            // the line that the record's number names, and then to a new choice.
            dealCards(type, false);
            TableHooks::Call(TableHooks::Get().setHapticsActive, true);
            return;
        }
    }
    dealCards(type, true);
    // When the spin guide is due the reward box is tried at once, without the wait that OnUpdate
    // otherwise counts.
    if (TableHooks::Get().InGameSpinGuideDue()) RefreshBoxOnExtraList();
    TableHooks::Call(TableHooks::Get().setHapticsActive, true);
}

// Never looks for a saved game, unlike StartGame. The draw mode is taken anew from the player's
// setting, so a changed setting takes effect here. The reset gets false, which keeps targetSteps,
// and it leaves m_listCurrentGameCards alone, so with bNewDeal false the same cards are dealt
// again.
void GameManager::RestartGame(bool bNewDeal) {
    resetGameData(false);
    if (m_pGameData) m_pGameData->GameDifficulty(TablePlayerData::DrawThreeCard() ? 3 : 1);
    GameMgr* mgr = GameMgr::S();
    m_bDealFromTable = true;
    dealCards(mgr ? mgr->GameDealType() : eGameDealType::Play, bNewDeal);
    m_bDealFromTable = false;
}

void GameManager::OnReplay() {
    if (GameMgr* mgr = GameMgr::S()) mgr->RestartGame(false, false);
}

// The game's own deal choice: easy, winnable by difficulty, random, or today's challenge line.
NewDeal ChooseFromResources(eGameDealType type) {
    // Built at the first deal and kept, so the win configuration is read once and the choice keeps
    // its state between deals.
    static std::unique_ptr<DealChoice> choice;
    if (!choice) {
        choice = std::make_unique<DealChoice>();
        choice->readWinConfig();
    }
    // The line of the day chosen in the calendar (today's unless the player picked another).
    int challengeID = -1;
    if (type == eGameDealType::Challenge)
        if (DataManager* data = DataManager::S()) challengeID = data->challengeID();
    DealChoice::Deal chosen = choice->ChooseNewDeal(type == eGameDealType::Challenge, challengeID,
                                                    DealChoicePlayer::Current(), DealChoiceConfig::Remote());
    NewDeal deal;
    deal.ids = std::move(chosen.ids);
    deal.gameInfo = chosen.label;
    // An absent number becomes -1, which dealCards takes as "leave the present value"; 0 and above
    // are stored.
    deal.gameID = chosen.gameID ? *chosen.gameID : -1;
    deal.targetSteps = chosen.targetSteps ? *chosen.targetSteps : -1;
    return deal;
}

// A chooser set from outside goes before the game's own choice. Whoever chose, the ids must pass
// IsValidDeal, or a shuffled deal replaces the whole result, label and number included. Callers
// can therefore deal the result without testing it again.
NewDeal GameManager::ChooseDeal(eGameDealType type, bool fromTable) {
    NewDeal deal;
    if (auto& chooser = TheChooser()) {
        deal = chooser(type, fromTable);
    } else {
        deal = ChooseFromResources(type);
    }
    if (!KlondikeLayout::IsValidDeal(deal.ids)) {
        if (TheChooser())
            engine::Log::Error("GameManager", "the deal choice gave no valid deal; a shuffled deal instead");
        deal = ShuffledDeal();
    }
    return deal;
}

// With bNewDeal false the present cards are kept if they are a valid deal, else the line named by
// the record is tried; a new choice is made when both fail or when bNewDeal is true. Then the
// model deals, the cards fly out, input is held until they are on their way and the game_start
// event is sent.
void GameManager::dealCards(eGameDealType type, bool bNewDeal, int) {
    auto& hooks = TableHooks::Get();
    if (auto* timer = TheTimer()) timer->Post2Scale([](int) { Sound("DealOneRow"); }, 0.3);
    // Counts the cards dealt to the columns. HandleTableCardMoved takes one off for each arrival
    // and does nothing more until it reaches 0, so the columns are not laid out again in the
    // middle of the deal.
    m_nDealCards2 = KlondikeLayout::kDealtToColumns;
    if (type == eGameDealType::Challenge) Send(eGameMessage::ShowChallengeDate);
    bool fromTable = m_bDealFromTable;
    if (!bNewDeal && !KlondikeLayout::IsValidDeal(m_listCurrentGameCards) && m_pGameData) {
        // A resumed game without its deal: the record names its line.
        int id = m_pGameData->GameID();
        auto line = id > 100 ? DealLines::ReadLine("win", id - 100) : DealLines::ReadLine("easy", id);
        if (line) m_listCurrentGameCards = line->ids;
    }
    if (bNewDeal || !KlondikeLayout::IsValidDeal(m_listCurrentGameCards)) {
        m_listCurrentGameCards.clear();
        NewDeal deal = ChooseDeal(type, fromTable);
        m_listCurrentGameCards = deal.ids;
        if (m_pGameData) {
            if (deal.gameInfo) m_pGameData->GameInfo(*deal.gameInfo);
            if (deal.gameID >= 0) m_pGameData->GameID(deal.gameID);
        }
        if (deal.targetSteps >= 0) targetSteps = deal.targetSteps;
    }
    // The draw mode comes from the record, where 3 means draw-three. The model must be dealt
    // before LayOutDeal, which reads each card's place from it.
    m_table = KlondikeTable(m_pGameData && m_pGameData->GameDifficulty() == 3);
    m_table.Deal(m_listCurrentGameCards);
    LayOutDeal();

    // Input waits until the columns are dealt.
    m_bInputBlocked = true;
    TableHooks::Call(hooks.triggerBlockPanel, true, std::function<void()>());
    DisableAllUserOps();
    // The callback keeps a handle and not this, because the table may be destroyed before the
    // timer fires.
    engine::Handle<GameManager> self(this);
    // Fires after 6 * 0.05 + 6 * 0.15 = 1.2 seconds, the delay LayOutDeal gives the last card of
    // the last column. The timer's id is kept so that a reset or the table's destruction can
    // cancel it.
    if (auto* timer = TheTimer())
        m_nBlockTimer = timer->Post2Scale(
            [self](int) {
                GameManager* gm = self.Get();
                if (!gm) return;
                gm->m_nBlockTimer = -1;
                // Must be cleared before RefreshCardColliders, which leaves every card's box off
                // while input is blocked.
                gm->m_bInputBlocked = false;
                if (auto* pile = gm->pileGO.Get()) pile->SetActive(true);
                gm->RefreshCardColliders();
                TableHooks::Call(TableHooks::Get().triggerBlockPanel, false, std::function<void()>());
            },
            6 * 0.05 + 6 * 0.15);

    m_bLargerTextCard = TablePlayerData::LargerTextCard();
    int wins = TablePlayerData::TotalWinCount();
    gameMode = type == eGameDealType::Challenge ? "challenge" : (wins > 4 ? "win" : "easy");
    startType = bNewDeal ? "NewDeal" : "Restart";
    int gameId = m_pGameData ? m_pGameData->GameID() : 0;
    // The event carries the challenge's id for a challenge and otherwise the line number without
    // its offset, so deal 107 is reported as 7.
    if (type == eGameDealType::Challenge && GameMgr::S())
        gameId = GameMgr::S()->challengeID;
    else if (gameId > 100)
        gameId -= 100;
    nlohmann::ordered_json fields = {{"stage_id", std::to_string(wins + 1)},
                                     {"game_mode", gameMode},
                                     {"game_id", std::to_string(gameId)},
                                     {"game_target_steps", targetSteps},
                                     {"game_type", TablePlayerData::DrawThreeCard() ? "3cards" : "1card"},
                                     {"start_type", startType}};
    TableHooks::Call(hooks.sendEvent, std::string("game_start"), fields);
}

// Makes one face-down card and enters it in allCards and m_byId, so it may be called only once per
// id between two calls of DestroyAllCards. The id must lie in 1 to kCards, since it indexes
// m_byId. Returns null when the template gives no object, and callers have to allow for that.
Card* GameManager::MakeCard(int id) {
    auto* container = cardsContainer.Get();
    engine::SceneObject* o = engine::Templates::Instantiate(Card::kTemplate, container);
    if (!o) return nullptr;
    o->SetLocalScale({TableGeometry::kCardScale, TableGeometry::kCardScale, 1});
    o->SetLocalPosition({0, -2.5f, 0});
    Card* card = o->GetComponent<Card>();
    card->SetInfo(CardHelper::Num2CardInfo(id));
    card->SetFrontImmediately(false, false);
    allCards.push_back(card);
    m_byId[id] = card;
    return card;
}

// Column c gets c + 1 cards, and only its last one turns up. The delay grows by 0.05 s per column
// and 0.15 s per row, so the cards leave the stock row by row: column 2, row 1 starts after 0.10 +
// 0.15 = 0.25 s. What is not dealt to a column stays in the stock.
void GameManager::LayOutDeal() {
    const KlondikeLayout& l = m_table.Layout();
    Vec3 stock = PlacePosition(CardStatus::Pile, -1, 0);
    for (int c = 0; c < TABLE_COLS; ++c) {
        float offset = 0;
        for (int i = 0; i <= c; ++i) {
            Card* card = MakeCard(l.ColumnCard(c, i));
            if (!card) continue;
            float delay = c * 0.05f + i * 0.15f;
            card->SetFront(i == c, delay, true);
            // Set on the stock without animation first, so that the flight started by SetStatus
            // begins there and not where MakeCard put the card.
            card->SetPos(stock, false, 0, -1, false, 0);
            Vec3 anchor = TableGeometry::ColumnAnchor(c);
            card->SetStatus(CardStatus::Table, c, {anchor.x, anchor.y - offset, anchor.z}, i + 1, 0, true,
                            delay, true);
            offset += i == c ? FrontOffSetY() : TableGeometry::BACK_OFFSET_Y;
        }
    }
    for (int i = 0; i < l.StockCount(); ++i) {
        Card* card = MakeCard(l.StockCard(i));
        if (card) card->SetStatus(CardStatus::Pile, -1, stock, i + 1, 0, false, 0, false);
    }
    // Fills pileList, tableLists and the other lists, which are still empty. The cards already
    // have the places the model gives them, so their flights go on, and HasPendingFront keeps
    // their delayed turns from being forced now.
    SyncCards(false);
    RefreshNextCard();
}

void GameManager::DestroyAllCards() {
    for (auto& h : allCards)
        if (Card* c = h.Get()) engine::SceneObject::Destroy(&c->Owner());
    allCards.clear();
    // Refilled with nulls and not just emptied, because SyncCards indexes it by card id without a
    // range check.
    m_byId.assign(KlondikeLayout::kCards + 1, nullptr);
    pileList.clear();
    transList.clear();
    for (auto& l : tableLists)
        l.clear();
    for (auto& l : destLists)
        l.clear();
}

// Brings everything that belongs to one deal back to its start; used for a new deal, a restart and
// the return to the menu. Two things survive on purpose: m_pGameData, which its owner resets, and
// m_listCurrentGameCards, which a restart deals again. A new per-deal field needs its reset here,
// or it leaks into the next deal.
void GameManager::resetGameData(bool isNewDeal) {
    // A new deal ends a tutorial that is still on the table.
    if (m_bTutorialTable || m_guideDeal) {
        ClearGuideRes();
        TextDialog::Close(false);
    }
    StopTools();
    m_guideFaceDown.clear();
    m_nPendingStockTaps = 0;
    m_isOnMagicWand = false;
    for (float& a : m_columnFrontOffset)
        a = 0;
    HideHintImmediately();
    Send(eGameMessage::TriggerLoseHint, {std::any(false)});
    m_nNextVoiceIndex = 0;
    m_bGameOver = m_bPlaying = m_bLose = m_bPauseGame = false;
    m_bFlipPileOverCount = 0;
    m_bVegasMode = m_bRefreshVegasUI = false;
    buttonHintTimer = cardHintTimer = 0;
    currentHintType = HintType::Button;
    touchTimer = 0;
    autoTimer = 0;
    isAuto = false;
    m_bFinishTestPending = false;
    exchang_100_count = KlondikeTable::EXCHANGE_100_COUNT;
    RefreshGameModeShowInfo();
    if (auto* container = cardsContainer.Get()) {
        container->SetLocalPosition({});
        container->SetLocalRotation(0);
        container->SetLocalScale({1, 1, 1});
    }
    if (auto* box = m_goRewardBox.Get()) box->SetActive(false);
    m_bShowBoxFinish = false;
    m_fSpinRewardTimeDelay = 0;
    static std::mt19937 rng(std::random_device{}());
    // Seconds of play, from 8 to 15 with both ends possible, that OnUpdate counts before it first
    // tries to show the reward box.
    m_nRandomShowBoxTime = std::uniform_int_distribution<int>(8, 15)(rng);
    if (m_nBlockTimer != -1) {
        // A deal still being laid out: its hold of the input block goes with it.
        if (auto* timer = Kestrel::Timer::Peek()) timer->Cancel(m_nBlockTimer);
        TableHooks::Call(TableHooks::Get().triggerBlockPanel, false, std::function<void()>());
    }
    m_nBlockTimer = -1;
    m_bInputBlocked = false;
    m_bWinAnimation = false;
    m_table = KlondikeTable(TablePlayerData::DrawThreeCard());
    DestroyAllCards();
    m_bMagicWandIsShowed = m_bMagicWandOpenWhenFailed = false;
    isDie = false;
    hintNum = undoNum = magicNum = 0;
    gameMode.clear();
    startType.clear();
    isDrawThreeCard = TablePlayerData::DrawThreeCard();
    if (isNewDeal) targetSteps = 0;
}

// Moves the top row to the side the hand setting asks for, with the cards already lying there, and
// without animation. m_topRow has to be set first because PlacePosition reads it. The columns do
// not depend on the hand and stay where they are.
void GameManager::ChangeLeftOrRightHand() {
    m_topRow = TableGeometry::TopRowFor(TablePlayerData::UseLeftHand());
    float y = pileGO ? pileGO->LocalPosition().y : TableGeometry::kTopRowY;
    if (auto* pile = pileGO.Get()) pile->SetLocalPosition({m_topRow.stockX, y, 0});
    for (int f = 0; f < TOTAL_SUITS; ++f)
        if (auto* d = destTransforms[f].Get()) d->SetLocalPosition({m_topRow.foundationX[f], y, 0});
    for (int i = 0; i < 3; ++i)
        if (auto* t = transTransforms[i].Get()) t->SetLocalPosition({m_topRow.wasteX[i], y, 0});
    for (auto& h : pileList)
        if (Card* c = h.Get()) c->SetPos(PlacePosition(CardStatus::Pile, -1, 0), false, 0, -1, false, 0);
    for (int f = 0; f < TOTAL_SUITS; ++f)
        for (auto& h : destLists[f])
            if (Card* c = h.Get()) c->SetPos(PlacePosition(CardStatus::Dest, f, 0), false, 0, -1, false, 0);
    RefreshTransList(false);
}

void GameManager::RefreshGameModeShowInfo() {
    m_bLockPile = false;
    if (auto* lock = m_goPileLock.Get()) lock->SetActive(false);
    if (auto* normal = m_goPileNormal.Get()) normal->SetActive(true);
    if (auto* icon = m_goUnlimitIcon.Get()) icon->SetActive(true);
    Send(eGameMessage::RefreshPileCount, {std::any(false), std::any(0), std::any(false)});
}

void GameManager::IsVegasMode(bool value) {
    m_bVegasMode = value;
    RefreshGameModeShowInfo();
}

// ---------------------------------------------------------------- mirroring the model

Vec3 GameManager::PlacePosition(CardStatus status, int index, int row) const {
    // The y is read from the stock object, so all places of the top row share its height.
    float y = pileGO ? pileGO->LocalPosition().y : TableGeometry::kTopRowY;
    switch (status) {
    case CardStatus::Pile:
        return {m_topRow.stockX, y, 0};
    case CardStatus::Trans:
        // The index is clamped, so a slot outside 0 to 2 lands on the nearest end instead of
        // reading past the array; foundations do the same with 0 to 3.
        return {m_topRow.wasteX[std::clamp(index, 0, 2)], y, 0};
    case CardStatus::Dest:
        return {m_topRow.foundationX[std::clamp(index, 0, 3)], y, 0};
    case CardStatus::Table: {
        // A column card hangs below its anchor by the sum of the steps of the rows above it. With
        // two face-down cards and one face-up card above, row 3 lies 2 * BACK_OFFSET_Y +
        // ColumnFrontOffset lower. The side is taken from the model, not from the card on the
        // screen.
        const KlondikeLayout& l = m_table.Layout();
        float offset = 0;
        for (int r = 0; r < row && r < l.ColumnCount(index); ++r)
            offset += l.IsFaceUp(index, r) ? ColumnFrontOffset(index) : TableGeometry::BACK_OFFSET_Y;
        Vec3 a = TableGeometry::ColumnAnchor(index);
        return {a.x, a.y - offset, a.z};
    }
    default:
        return {};
    }
}

// Makes the cards agree with m_table and must follow each change of the model. It rebuilds the
// lists from the layout and touches a card only when its place, position, order or side differs,
// so calling it again changes nothing. run holds the cards that move together; each one's index in
// it goes to SetStatus, and a card outside it gets 0.
void GameManager::SyncCards(bool anim, const std::vector<int>& run) {
    const KlondikeLayout& l = m_table.Layout();
    auto runIndex = [&run](int id) {
        auto it = std::find(run.begin(), run.end(), id);
        return it == run.end() ? 0 : static_cast<int>(it - run.begin());
    };
    bool leftTalon = false;
    auto place = [&](int id, CardStatus status, int column, Vec3 pos, int order, bool front, int dest) {
        Card* card = m_byId[id].Get();
        if (!card) return card;
        bool moved = card->cardStatus != status || card->cardColumn != column;
        const bool fromTalon = card->cardStatus == CardStatus::Pile || card->cardStatus == CardStatus::Trans;
        // Notes a card that goes from the stock or the waste to a column or a foundation. Drawing
        // and turning over stay within those two and do not count.
        if (moved && fromTalon && status != CardStatus::Pile && status != CardStatus::Trans) leftTalon = true;
        bool shifted = !(card->oldPos == pos);
        // A card whose turn is still waiting is left alone; turning it here would show its face
        // before its flight in the deal is due.
        bool flip = card->HasPendingFront() ? false : card->isFront != front;
        if (moved || shifted || card->oldOrder != order) {
            // Cards that return to the stock are put there without a flight, even in an animated
            // pass.
            bool animate = anim && status != CardStatus::Pile && (moved || shifted);
            // A card laid on a column starts the foundation sounds over, and one that reaches a
            // foundation plays the next of them.
            if (anim && moved && status == CardStatus::Table) SetNextVoice(true, false);
            if (anim && moved && status == CardStatus::Dest) SetNextVoice(false, true);
            card->SetStatus(status, column, pos, order, runIndex(id), false, 0, animate, dest);
        }
        if (flip) card->SetFront(front, 0, anim && front);
        // A card that joins the waste or a foundation is set face up: the finish test follows,
        // as it does for a card that turns up (one already face up turns no more).
        else if (moved && front && (status == CardStatus::Trans || status == CardStatus::Dest))
            CheckAutoFinish();
        return card;
    };
    // Taken before the lists are cleared, since faceUp needs the old lengths to see that a card
    // has left a column.
    size_t shownBefore[TABLE_COLS];
    for (int c = 0; c < TABLE_COLS; ++c)
        shownBefore[c] = tableLists[c].size();
    pileList.clear();
    transList.clear();
    for (auto& t : tableLists)
        t.clear();
    for (auto& d : destLists)
        d.clear();
    // A tutorial card laid face down above a face-up one stays down where it was laid (the model
    // knows only face-down cards under the face-up run); it turns up like any card when the cards
    // on it leave, and goes by the model once it has moved.
    auto faceUp = [&](int id, int c, int r) {
        bool up = l.IsFaceUp(c, r);
        auto it = m_guideFaceDown.find(id);
        if (it == m_guideFaceDown.end()) return up;
        const bool inPlace = it->second == std::pair<int, int>{c, r};
        // True when the card is still where it was laid, is now the last of its column, and the
        // column was longer before. For row 2 with four cards before and three now, 2 + 1 equals 3
        // and 4 is more than 3, so the card turns up.
        const bool uncovered =
            inPlace && r + 1 == l.ColumnCount(c) && shownBefore[c] > static_cast<size_t>(l.ColumnCount(c));
        if (!inPlace || uncovered) {
            m_guideFaceDown.erase(it);
            return up;
        }
        return false;
    };
    // All lists are filled from the bottom card to the top one, so back() is the card on top;
    // drops, hints and the colliders rely on this.
    for (int i = 0; i < l.StockCount(); ++i)
        pileList.push_back(place(l.StockCard(i), CardStatus::Pile, -1, PlacePosition(CardStatus::Pile, -1, 0),
                                 i + 1, false, -1));
    int n = l.WasteCount();
    for (int i = 0; i < n; ++i)
        transList.push_back(place(l.WasteCard(i), CardStatus::Trans, -1,
                                  PlacePosition(CardStatus::Trans, KlondikeTable::WasteSlot(i, n), 0), i + 1,
                                  true, -1));
    for (int c = 0; c < TABLE_COLS; ++c)
        for (int r = 0; r < l.ColumnCount(c); ++r)
            tableLists[c].push_back(place(l.ColumnCard(c, r), CardStatus::Table, c,
                                          PlacePosition(CardStatus::Table, c, r), r + 1,
                                          faceUp(l.ColumnCard(c, r), c, r), -1));
    for (int f = 0; f < TOTAL_SUITS; ++f) {
        std::vector<int> cards = l.FoundationCards(f);
        for (int id : cards)
            destLists[f].push_back(place(id, CardStatus::Dest, f, PlacePosition(CardStatus::Dest, f, 0),
                                         KlondikeCard::Num(id), true, f));
    }
    // In draw-three the finish waits for the stock and the waste: emptying them starts the test.
    if (leftTalon && m_table.DrawThree() && l.TalonCount() == 0) CheckAutoFinish();
    RefreshNextCard();
    RefreshCardColliders();
}

// Gives each waste card the slot and order that fit the present count. Needed when the places
// change but the model does not, as after a change of hand.
void GameManager::RefreshTransList(bool anim) {
    int n = static_cast<int>(transList.size());
    for (int i = 0; i < n; ++i) {
        Card* c = transList[i].Get();
        if (!c) continue;
        c->SetOrder(i + 1, true);
        c->SetPos(PlacePosition(CardStatus::Trans, KlondikeTable::WasteSlot(i, n), 0), anim, 0, -1, false, 0);
    }
}

void GameManager::RefreshCards(bool anim) {
    if (m_bGameOver) return;
    RefreshTransList(anim);
    RefreshNextCard();
    RefreshCardColliders();
}

// Works in two passes. First each card loses its next card and gets the full touch box; then each
// column card with another on it gets the strip box, so a touch on its covered part finds the card
// above. Without the first pass a card uncovered by a move would keep its strip.
void GameManager::RefreshNextCard() {
    for (auto& h : allCards) {
        Card* c = h.Get();
        if (!c) continue;
        c->nextCard = nullptr;
        if (auto* box = c->cardCollider.Get()) {
            box->size(TableGeometry::kCardBoxSize);
            box->offset(TableGeometry::kCardBoxOffset);
        }
    }
    for (auto& column : tableLists)
        for (size_t i = 0; i + 1 < column.size(); ++i) {
            Card* c = column[i].Get();
            if (!c) continue;
            c->nextCard = column[i + 1];
            if (auto* box = c->cardCollider.Get()) {
                box->size(TableGeometry::kStripBoxSize);
                box->offset(TableGeometry::kStripBoxOffset);
            }
        }
}

// Face-up column cards, the last waste card and the top card of each foundation can be touched.
// Stock cards cannot, because the stock's own box takes that tap. While input is blocked or a tool
// holds the table every box stays off, so whoever ends such a hold has to call this again.
void GameManager::RefreshCardColliders() {
    auto set = [this](const engine::Handle<Card>& h, bool on) {
        Card* c = h.Get();
        if (!c) return;
        // The tutorial lets the player touch only the cards of its current step.
        if (m_bTutorialTable)
            on = on && c->cardInfo &&
                 std::find(m_guideTouchable.begin(), m_guideTouchable.end(), c->cardInfo->CardId()) !=
                     m_guideTouchable.end();
        if (auto* box = c->cardCollider.Get()) box->SetEnabled(on && !m_bInputBlocked && m_nToolHolds == 0);
    };
    for (auto& column : tableLists)
        for (auto& h : column)
            set(h, h && h->isFront);
    for (auto& h : pileList)
        set(h, false);
    for (size_t i = 0; i < transList.size(); ++i)
        set(transList[i], i + 1 == transList.size());
    for (auto& d : destLists)
        for (size_t i = 0; i < d.size(); ++i)
            set(d[i], i + 1 == d.size());
}

// Switches off the stock object and all boxes directly, without touching the flags. In dealCards
// the block timer brings them back: it activates the stock and calls RefreshCardColliders.
void GameManager::DisableAllUserOps() {
    if (auto* pile = pileGO.Get()) pile->SetActive(false);
    for (auto& h : allCards)
        if (Card* c = h.Get())
            if (auto* box = c->cardCollider.Get()) box->SetEnabled(false);
}

bool GameManager::CanHandleTouch() const {
    return !m_bGameOver && !isAuto && !m_isOnMagicWand && !m_bInputBlocked && m_nToolHolds == 0 &&
           m_pGameData != nullptr;
}

engine::Vec3 GameManager::CardWorldPosition(const Card& card) const {
    // Uses the place that belongs to the card and not the object's present position, so a card in
    // flight already reports where it will lie.
    if (auto* container = cardsContainer.Get()) return container->TransformPoint(card.oldPos);
    return card.oldPos;
}

// ---------------------------------------------------------------- touch

const GameManager::TouchSample& GameManager::Touch() {
    // The first call of a frame reads the touch and later calls get the same sample, so all
    // readers agree on what was hit. Only the first finger counts. The hit object is looked up
    // only in the frame the touch begins; in later frames it is null.
    int64_t frame = engine::Time::FrameCount();
    if (m_touch.frame == frame) return m_touch;
    m_touch = TouchSample();
    m_touch.frame = frame;
    if (engine::Input::touchCount() == 0) return m_touch;
    engine::Touch t = engine::Input::GetTouch(0);
    engine::Affine toWorld = engine::Camera::MainView().WorldToScreen().Inverse();
    engine::Vec2 w = toWorld.Apply(t.position);
    m_touch.world = {w.x, w.y, 0};
    switch (t.phase) {
    case engine::TouchPhase::Began:
        m_touch.began = true;
        m_touch.hit = engine::Physics2D::OverlapPoint(w);
        // A card still flying off the stock (or still turning) does not cover it: a quick next tap
        // on the stock is a tap on the stock.
        if (m_touch.hit && m_touch.hit->Owner().GetComponent<Card>())
            if (auto* pile = pileGO.Get())
                if (auto* stock = pile->GetComponent<engine::BoxCollider2D>())
                    for (engine::BoxCollider2D* c : engine::Physics2D::OverlapPointAll(w)) {
                        if (c == stock) {
                            m_touch.hit = stock;
                            break;
                        }
                        // Only moving or turning cards are looked through. The first resting card,
                        // or anything that is neither card nor stock, ends the walk and the first
                        // hit stands.
                        Card* card = c->Owner().GetComponent<Card>();
                        if (!card || !(card->IsMoving() || card->IsFlipping())) break;
                    }
        break;
    case engine::TouchPhase::Moved:
        m_touch.moved = true;
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
        m_touch.ended = true;
        break;
    default:
        break;
    }
    return m_touch;
}

bool GameManager::CardOverlaps(const Card& card, const engine::BoxCollider2D& other) const {
    auto* box = card.cardCollider.Get();
    return box && Overlap(box->Bounds(), other.Bounds());
}

// Plays a card by drop or by tap. For a drop the table collects which foundations and columns the
// card's box overlaps and the model picks among them; for a tap the model finds the target alone.
// Returns false, with the table as it was, when no step was recorded.
bool GameManager::TryPlaceCard(Card& card, bool drop) {
    if (!card.cardInfo || m_bGameOver || isAuto) return false;
    int id = card.cardInfo->CardId();
    // The run and the step count are read before the model moves anything. Afterwards the layout
    // already shows the new place, and the changed count is the sign that a move was recorded.
    std::vector<int> run = m_table.Layout().Run(id);
    int before = m_table.StepCount();
    bool placed;
    if (drop) {
        KlondikeTable::Overlaps o;
        for (int f = 0; f < TOTAL_SUITS; ++f) {
            auto* anchor = destTransforms[f].Get();
            auto* box = anchor ? anchor->GetComponent<engine::BoxCollider2D>() : nullptr;
            o.foundation[f] = box && CardOverlaps(card, *box);
        }
        for (int c = 0; c < TABLE_COLS; ++c) {
            const engine::BoxCollider2D* box = nullptr;
            // In a filled column only the top card is a target, and a dragged card that is itself
            // the top is no target for itself. An empty column offers the box of its place.
            if (!tableLists[c].empty()) {
                if (Card* top = tableLists[c].back().Get())
                    box = top == &card ? nullptr : top->cardCollider.Get();
            } else if (auto* anchor = tableTransforms[c].Get()) {
                box = anchor->GetComponent<engine::BoxCollider2D>();
            }
            o.column[c] = box && CardOverlaps(card, *box);
        }
        placed = m_table.Drop(id, o);
    } else {
        placed = m_table.Tap(id);
    }
    if (!placed || m_table.StepCount() == before) return false;
    // The order matters: the step's score and save are booked first, then the cards follow the
    // model, and the win comes last because it ends the deal.
    OnStepRecorded(0);
    SyncCards(true, run);
    CheckWin();
    return true;
}

// Each touch takes a showing hint away and starts the idle wait over. Only a touch on the stock
// does more here.
void GameManager::OnTouchBegan(Vec3) {
    cardHintTimer = 0;
    currentHintType = HintType::Button;
    buttonHintTimer = 0;
    HideHintImmediately();
    // A touch on the table sends the challenge's date banner away.
    GameUi::ForceCloseChallengeDate();
    auto* pile = pileGO.Get();
    auto* box = pile ? pile->GetComponent<engine::BoxCollider2D>() : nullptr;
    const bool onStock = box && m_touch.hit == box;
    // A touch anywhere else drops the stock taps still waiting.
    if (!onStock) m_nPendingStockTaps = 0;
    // With both the stock and the waste empty there is nothing to draw or to turn over.
    if (pileList.empty() && transList.empty()) return;
    if (!onStock) return;
    // The first tap draws at once and starts the cool-down. Taps that come too early are counted
    // up to kMaxPendingStockTaps, and OnUpdate plays them one per cool-down; taps beyond that
    // number are dropped.
    if (touchTimer <= 0) {
        touchTimer = TOUCH_CD;
        ExchangePileAndTrans();
    } else if (m_nPendingStockTaps < kMaxPendingStockTaps) {
        // Within the cool-down the tap waits for its end: every tap on the stock draws.
        ++m_nPendingStockTaps;
    }
}

// ---------------------------------------------------------------- stock and waste

void GameManager::ExchangePileAndTrans() {
    // Plays one stock tap: the model either draws or turns the waste over. Touches, waiting taps
    // and the automatic move all end here, so the test for a finished deal stands here too.
    if (m_bGameOver) return;
    // Done once per deal, at the first draw; the reset clears the flag. The icon's world position
    // is turned into a screen point and then into a local point of the canvas, which is what
    // recvRefreshVegasUIPos expects.
    if (!m_bRefreshVegasUI) {
        // The hint bar places its unlock button over the icon: a local point of the canvas.
        Vec3 p = m_goUnlimitIcon ? m_goUnlimitIcon->Position() : Vec3{};
        engine::Vec2 screen = engine::Camera::MainView().WorldToScreen().Apply(p.XY());
        engine::Vec2 local{};
        engine::SceneObject* canvas = engine::Runtime::Get().Find("Canvas");
        auto* rect = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
        if (rect) rect->ScreenPointToLocalPoint(screen, local);
        Send(eGameMessage::RefreshVegasUIPos, {std::any(local)});
        m_bRefreshVegasUI = true;
    }
    int before = m_table.StepCount();
    auto result = m_table.DrawOrTurnOver();
    if (m_table.StepCount() != before) {
        const StepInfo& step = m_table.Steps().back();
        std::vector<int> run = step.cardsID;
        OnStepRecorded(0);
        HideHintImmediately();
        SetLoseUI(false);
        SyncCards(true, run);
    }
    if (result.kind == KlondikeTable::Exchange::TurnedOver)
        Send(eGameMessage::RefreshPileCount, {std::any(false), std::any(0), std::any(false)});
    // Called even when no step was recorded, because a tap that changes nothing can still be the
    // one that shows the deal is lost.
    AfterExchange(result);
    // A reward box that is showing is taken by the same tap. It is hidden first, and the dialog
    // then opens at its position.
    if (auto* box = m_goRewardBox.Get(); box && box->ActiveSelf()) {
        box->SetActive(false);
        Vec3 p = box->Position();
        TableHooks::Call(TableHooks::Get().openPopBreakDialog, p.x, p.y);
    }
}

void GameManager::AfterExchange(const KlondikeTable::ExchangeResult& result) {
    // The first loss opens the magic wand's offer. Once that offer has been shown in this deal, a
    // loss brings only the lose hint with its two buttons. The tutorial cannot be lost. isDie
    // reaches the play record with the next SaveRoundInfo.
    if (!result.lost || m_bTutorialTable) return;
    if (m_bMagicWandIsShowed) {
        SetLoseUI(true);
        return;
    }
    m_bMagicWandOpenWhenFailed = true;
    m_bLose = true;
    isDie = true;
    TableHooks::Call(TableHooks::Get().openMagicWandOffer, true);
}

// Asks the model without drawing and treats a loss like one found at the stock. In the tutorial
// AfterExchange leaves m_bLose unset, so the second condition makes the answer false there.
bool GameManager::CheckLose() {
    bool lost = m_table.CheckLose();
    AfterExchange({KlondikeTable::Exchange::Nothing, 0, lost});
    return lost && m_bLose;
}

void GameManager::RefreshBoxOnExtraList() {
    auto* box = m_goRewardBox.Get();
    // m_bShowBoxFinish lets the box come once; SetRefreshBoxAgain and the reset clear it.
    if (m_bGameOver || !box || box->ActiveSelf() || isAuto || m_bShowBoxFinish) return;
    const TableHooks& hooks = TableHooks::Get();
    if (!hooks.Ask(hooks.hasInGameSpin)) return;
    // The wait starts over here, so when the spin is not available now, OnUpdate tries again after
    // another m_nRandomShowBoxTime seconds and not in the next frame.
    m_fSpinRewardTimeDelay = 0;
    const bool guide = hooks.InGameSpinGuideDue();
    if (!guide && !hooks.Ask(hooks.inGameSpinAvailable)) return;
    // The box is shown for the guide, or when it has not been shown before; otherwise the spin is
    // activated without it. With no cards in the stock and the waste there would be no tap to take
    // the box, so nothing is shown.
    if (guide || !hooks.Ask(hooks.inGameSpinShowedBox)) {
        if (pileList.empty() && transList.empty()) return;
        box->SetActive(true);
    } else {
        TableHooks::Call(hooks.activateInGameSpin);
    }
    m_bShowBoxFinish = true;
}

void GameManager::SetRefreshBoxAgain() {
    if (m_bGameOver || isAuto) return;
    m_bShowBoxFinish = false;
    if (auto* box = m_goRewardBox.Get()) box->SetActive(false);
    RefreshBoxOnExtraList();
}

// Finds the card a foundation should get next and stores that foundation's index. An empty
// foundation goes first and asks for the ace of the first suit not yet held. With none empty, the
// first unfinished foundation's next card stands unless a later one asks for a lower card that
// CanPull accepts: after tops 9 and 4, the 5 replaces the 10. Returns null, with foundation -1,
// when all four hold their king.
CardInfoPtr GameManager::NextCollection(int& foundation) const {
    const KlondikeLayout& l = m_table.Layout();
    foundation = -1;
    int taken = 0;
    for (int f = 0; f < TOTAL_SUITS; ++f) {
        int top = l.FoundationTop(f);
        if (!top || KlondikeCard::Num(top) == 13) continue;
        int next = top + 1;
        Card* card = FindCard(next);
        if (!taken) {
            taken = next;
            foundation = f;
        } else if (card && CanPull(*card) && KlondikeCard::Num(next) < KlondikeCard::Num(taken)) {
            taken = next;
            foundation = f;
        }
    }
    for (int f = 0; f < TOTAL_SUITS; ++f) {
        if (l.FoundationCount(f)) continue;
        foundation = f;
        for (int suit = 1; suit <= 4; ++suit) {
            bool held = false;
            for (int g = 0; g < TOTAL_SUITS; ++g)
                held = held || (l.FoundationCount(g) && l.FoundationAt(g).suit == suit);
            if (!held) return CardHelper::Num2CardInfo(KlondikeCard::Id(suit, 1));
        }
    }
    return taken ? CardHelper::Num2CardInfo(taken) : nullptr;
}

bool GameManager::CanPull(const Card& card) const {
    int n = static_cast<int>(transList.size());
    // A waste card is judged by its position alone. It passes when it lies deeper than the last
    // three or is the second from the end: of five cards, indexes 0, 1 and 3 pass, while 2 and 4
    // do not. A card outside the waste passes when it is face down.
    for (int a = 0; a < n; ++a)
        if (transList[a].Get() == &card) return a < n - 3 || a == n - 2;
    return !card.isFront;
}

// ---------------------------------------------------------------- moves, score, undo

void GameManager::AddMoveCount() {
    // Also called by Undo, so an undo counts as a move. Setting m_bPlaying lets OnUpdate run the
    // cool-down and the idle timers, and lets PauseGameByPopDialog stop the clock.
    Sound("Move");
    TableHooks::Call(TableHooks::Get().haptic, std::string("Tap"));
    m_bPlaying = true;
    if (m_pGameData) m_pGameData->AddOneMove();
}

void GameManager::ChangeScore(int change) {
    if (m_pGameData) m_pGameData->AddScore(change, true);
}

// Books the step the model added last, so it must run once for each recorded step and before
// another is made. A card turned up earns FLIP_SCORE on top of the step's own score; Undo takes
// both back.
void GameManager::OnStepRecorded(int) {
    const StepInfo& step = m_table.Steps().back();
    AddMoveCount();
    ChangeScore(step.score);
    if (step.bFlipped) ChangeScore(KlondikeTable::FLIP_SCORE);
    // The tutorial's moves are never saved: the player's saved game stays as it was.
    if (!m_bTutorialTable) {
        ScheduleStepSave(static_cast<int>(m_table.Steps().size()) - 1);
        SaveRoundInfo();
    }
    HideHintImmediately();
}

// The write waits for the next timer pass, after the cards and the win test are done. A winning
// step has set m_bGameOver by then and is not written, so it cannot bring back a saved game that
// the end of the deal has cleared.
void GameManager::ScheduleStepSave(int index) {
    engine::Handle<GameManager> self(this);
    ++m_nPendingSaves;
    auto* timer = TheTimer();
    if (!timer) return;
    // The index is taken now: steps recorded before the next timer pass are each written.
    timer->Post2Scale(
        [self, index](int) {
            GameManager* gm = self.Get();
            if (!gm) return;
            --gm->m_nPendingSaves;
            if (gm->m_bGameOver || !gm->m_pGameData) return;
            gm->SaveDealsNow(index);
        },
        0);
}

void GameManager::SaveDealsNow(int stepIndex) {
    if (m_pGameData) m_pGameData->SaveDeals(m_table, stepIndex, m_listCurrentGameCards);
}

// Does nothing during the automatic finish or after the end; with no steps, or within the
// cool-down, it only plays a tap sound. SetLoseUI(false) clears the lost state, so a lost deal can
// go on from the earlier position.
void GameManager::Undo() {
    if (m_bGameOver || isAuto) return;
    if (m_table.Steps().empty() || touchTimer > 0) {
        TableHooks::Call(TableHooks::Get().playCardSound, std::string("Tap"));
        return;
    }
    ++undoNum;
    SaveRoundInfo();
    touchTimer = TOUCH_CD;
    SetLoseUI(false);
    // A copy, because m_table.Undo takes away the very step that back() refers to, and its cards
    // and score are needed afterwards.
    StepInfo step = m_table.Steps().back();
    if (!m_table.Undo()) return;
    // The flip, the step's score and REVERT_SCORE go in as separate changes. AddScore stops at 0,
    // so joining them or changing their order could give another result near zero.
    if (step.bFlipped) ChangeScore(-KlondikeTable::FLIP_SCORE);
    SyncCards(true, step.cardsID);
    ChangeScore(-step.score);
    AddMoveCount();
    ChangeScore(KlondikeTable::REVERT_SCORE);
    // A test after the undo also withdraws an offer to finish that no longer fits the table.
    CheckAutoFinish();
    // The saved game follows the undo, so a resume shows the table as it is now.
    if (!m_bTutorialTable) SaveDealsNow(-1);
}

// An id outside 1 to kCards gives null, as does a card that has not been made, so callers have to
// test the result.
Card* GameManager::FindCard(int id) const {
    if (id < 1 || id >= static_cast<int>(m_byId.size())) return nullptr;
    return m_byId[id].Get();
}

Card* GameManager::FindCard(const CardInfo& info) const {
    for (auto& h : allCards)
        if (Card* c = h.Get(); c && c->cardInfo && c->cardInfo->Equals(&info)) return c;
    return nullptr;
}

void GameManager::HandleTableCardMoved(Card& card, bool animated) {
    if (m_nDealCards2 > 0) {
        --m_nDealCards2;
        return;
    }
    if (m_bTutorialTable) HandleGuideCardMoved(card, animated);
    if (!animated || m_isOnMagicWand) return;
    // The columns are laid again when the arriving card is the top of its column or came from a
    // column. A card going from the waste to a foundation changes no column and is passed over.
    bool columnTop = card.cardStatus == CardStatus::Table && card.cardColumn >= 0 &&
                     card.cardColumn < TABLE_COLS && !tableLists[card.cardColumn].empty() &&
                     tableLists[card.cardColumn].back().Get() == &card;
    if (columnTop || card.oldCardStatus == CardStatus::Table) ForceRefreshTableList();
}

float GameManager::ColumnFrontOffset(int column) const {
    // A stored 0 means the column is not squeezed and has the normal step. This is why
    // ForceRefreshTableList never stores less than 0.001 for a squeezed one.
    if (column >= 0 && column < TABLE_COLS && m_columnFrontOffset[column] > 0)
        return m_columnFrontOffset[column];
    return FrontOffSetY();
}

void GameManager::ForceRefreshTableList() {
    // Lays every column anew, without animation, and squeezes the face-up steps of a column that
    // would run under the bottom bar. Without the bar or the card container, or with a vertical
    // scale of 0, nothing is moved.
    if (!GameUi::Bottom()) return;
    engine::SceneObject* parent = cardsContainer.Get();
    if (!parent) return;
    float parentScaleY = parent->LossyScale().y;
    if (parentScaleY == 0) return;
    for (int c = 0; c < TABLE_COLS; ++c) {
        auto& column = tableLists[c];
        m_columnFrontOffset[c] = 0;
        Card* top = column.empty() ? nullptr : column.back().Get();
        if (!top) continue;
        float a = FrontOffSetY();
        int u = 0;
        float t = 0;
        // Leaves out the last card: u counts the face-up cards under it, and t is how far below
        // the anchor it lies with normal steps.
        for (size_t j = 0; j + 1 < column.size(); ++j) {
            Card* below = column[j].Get();
            bool up = below && below->isFront;
            u += up ? 1 : 0;
            t += up ? a : TableGeometry::BACK_OFFSET_Y;
        }
        Vec3 anchor = TableGeometry::ColumnAnchor(c);
        float y = parent->TransformPoint({anchor.x, anchor.y - t, anchor.z}).y;
        float h = top->Owner().LossyScale().y;
        if (u > 1) {
            y -= TableGeometry::CARD_HALF_SIZE * h; // the top card's lower edge
            auto bar = GameUi::InGamePanelHeight(c == 0 || c == TABLE_COLS - 1);
            if (bar && *bar > y) {
                // The overlap is measured in world units and divided by the parent's scale to
                // become a local length, then shared out: a local overlap of 0.6 with u = 4 takes
                // 0.6 / 3 = 0.2 off each step. The test u > 1 keeps the divisor above zero.
                a -= (*bar - y) / parentScaleY / static_cast<float>(u - 1);
                m_columnFrontOffset[c] = std::max(a, 0.001f);
            }
        }
        float offset = 0;
        for (auto& h2 : column) {
            Card* card = h2.Get();
            if (!card) continue;
            card->SetPos({anchor.x, anchor.y - offset, anchor.z}, false, 0, -1, false, 0);
            offset += card->isFront ? ColumnFrontOffset(c) : TableGeometry::BACK_OFFSET_Y;
        }
    }
}

void GameManager::RefreshTableList() {
    // Acts only when the larger-text setting differs from the one the deal was laid with, since
    // that setting changes FrontOffSetY and with it the place of the cards in every column.
    if (TablePlayerData::LargerTextCard() != m_bLargerTextCard) {
        m_bLargerTextCard = TablePlayerData::LargerTextCard();
        SyncCards(false);
        ForceRefreshTableList();
    }
}

void GameManager::RefreshAllCardsRes() {
    for (auto& h : allCards)
        if (Card* c = h.Get(); c && c->cardInfo) c->SetInfo(CardHelper::Num2CardInfo(c->cardInfo->CardId()));
}

// Steps through the foundation sounds. bRevert starts them over, except during the automatic
// finish; bPlay plays the current one and moves on. After the last, the automatic finish begins
// again at 0 while play by hand stays there: with five sounds, the sixth card sent up without a
// column move between plays index 4 again. A count of 0 keeps it silent.
void GameManager::SetNextVoice(bool bRevert, bool bPlay) {
    auto& hooks = TableHooks::Get();
    if (bRevert && !isAuto) m_nNextVoiceIndex = 0;
    if (!bPlay) return;
    int count = hooks.foundationSoundCount ? hooks.foundationSoundCount() : 5;
    if (count <= 0) return;
    TableHooks::Call(hooks.playFoundationSound, std::min(m_nNextVoiceIndex, count - 1));
    ++m_nNextVoiceIndex;
    if (m_nNextVoiceIndex >= count) m_nNextVoiceIndex = isAuto ? 0 : count - 1;
}

// ---------------------------------------------------------------- hints

void GameManager::OnClickHint() {
    Sound("Hint");
    buttonHintTimer = cardHintTimer = 0;
    currentHintType = HintType::Button;
    OnCardHint(true);
    // Counts presses of the button, also those for which OnCardHint returned early, and stores the
    // number in the play record at once.
    ++hintNum;
    SaveRoundInfo();
}

void GameManager::OnButtonHint() {
    if (m_bGameOver || isAuto || m_bLose) return;
    HideHintImmediately();
    SetLoseUI(false);
    Send(eGameMessage::TriggerAutoHint, {std::any(true)});
}

void GameManager::OnStopButtonHint() {
    Send(eGameMessage::TriggerAutoHint, {std::any(false)});
}

// Shows possible moves with flying copies, while the real cards stay where they are. It tries in
// turn: each move the model finds, one after the other; a draw from the stock; the blinking stock
// marker when only the waste is left; and, for a press by the player alone, the wand's offer or
// the lose hint.
void GameManager::OnCardHint(bool isClick) {
    if (m_bGameOver || isAuto || m_bLose) return;
    for (auto& f : m_fakeCards)
        if (f) return; // a hint is still showing
    HideHintImmediately();
    SetLoseUI(false);
    // Has to follow HideHintImmediately, which clears it. The routines test it after their wait
    // and make no copy when it is false.
    canHint = true;
    std::vector<KlondikeCandidate> found = m_table.AutoMove(false);
    int n = static_cast<int>(found.size());
    // Three moves last three times HINT_DELAY, and a single draw counts as one. The grey panel and
    // the end of the text both use this time.
    double life = std::max(n, 1) * HINT_DELAY;
    auto& hooks = TableHooks::Get();
    auto fake = [this](Card& card, int order, Vec3 target, int index, int sum) {
        engine::Handle<GameManager> self(this);
        engine::Handle<Card> source(&card);
        // The coroutine gets its data as parameters and not as captures. Parameters are copied
        // into its frame, while captures would die with the lambda object before the first wait is
        // over.
        hintRoutines.push_back(
            StartRoutine([](engine::Handle<GameManager> self, engine::Handle<Card> source, int order,
                            Vec3 target, int index, int sum) -> engine::Routine {
                co_await engine::WaitSeconds(index * HINT_DELAY);
                // During the wait the table or the card may have been destroyed or the hint
                // withdrawn, so all three are tested again.
                GameManager* gm = self.Get();
                Card* from = source.Get();
                if (!gm || !from || !gm->canHint) co_return;
                engine::SceneObject* o =
                    engine::Templates::Instantiate(Card::kTemplate, gm->cardsContainer.Get());
                if (!o) co_return;
                o->SetLocalScale(from->Owner().LocalScale());
                o->SetLocalPosition(from->Owner().LocalPosition());
                Card* copy = o->GetComponent<Card>();
                copy->SetInfo(from->cardInfo);
                copy->SetFrontImmediately(from->isFront, false);
                o->SetName("FakeCard"); // after the value, which names the object too
                copy->SetOrder(order, true);
                if (auto* box = copy->cardCollider.Get()) box->SetEnabled(false);
                copy->SetEnabled(false); // a copy reads no touches
                gm->m_fakeCards.push_back(o);
                auto* halo = o->AddComponent<FadeAction>();
                halo->fadeTime = kHaloFadeTime;
                halo->minOpacity = 0.4f;
                halo->steps.SetFrameRate(kHaloStepsPerSecond);
                HaloEffect(o);
                engine::Tweens::LocalMove(*o, target, 0.5).SetTarget(o);
                std::string text = sum > 0 ? MoveText(index, sum) : TableHooks::Get().Localize("Draw");
                Send(eGameMessage::TriggerMoveHint, {std::any(true), std::any(text)});
                co_await engine::WaitSeconds(HINT_DELAY);
                // HideHintImmediately stops this routine when it destroys the copies, so this line
                // is reached only for a copy that has lived out its time.
                engine::SceneObject::Destroy(o);
            }(self, source, order, target, index, sum)));
    };
    if (n > 0) {
        for (int k = 0; k < n; ++k) {
            const KlondikeCandidate& cand = found[k];
            Vec3 target;
            if (cand.to.status == CardStatus::Dest) {
                target = PlacePosition(CardStatus::Dest, cand.to.index, 0);
            } else if (m_table.Layout().ColumnCount(cand.to.index) == 0) {
                target = TableGeometry::ColumnAnchor(cand.to.index);
            } else {
                // In a filled column the target lies one face-up step below the place of its last
                // card; an empty column, handled above, takes the run right at its anchor.
                Card* top = tableLists[cand.to.index].back().Get();
                target = top ? top->oldPos : Vec3{};
                target.y -= FrontOffSetY();
            }
            std::vector<int> run = m_table.Layout().Run(cand.card);
            // The cards of a run share the index k and so fly together. Each lies one step lower
            // than the one before and has a higher order: the third, j = 2, ends two steps below
            // the target.
            for (int j = 0; j < static_cast<int>(run.size()); ++j)
                if (Card* c = FindCard(run[j]))
                    fake(*c, canvasOrder + 1 + j, {target.x, target.y - FrontOffSetY() * j, target.z}, k, n);
        }
        TableHooks::Call(hooks.showGrayPanel, life);
    } else if (!pileList.empty()) {
        // The copy flies to the slot the next waste card would take: slot 0 with an empty waste,
        // slot 2 with two or more cards there. The count of 0 makes the routine show "Draw"
        // instead of a numbered move.
        if (Card* top = pileList.back().Get())
            fake(*top, canvasOrder + 1,
                 PlacePosition(CardStatus::Trans, std::min(static_cast<int>(transList.size()), 2), 0), 0, 0);
        TableHooks::Call(hooks.showGrayPanel, life);
    } else if (!transList.empty()) {
        HaloEffect(pileGO.Get());
        Send(eGameMessage::TriggerMoveHint, {std::any(true), std::any(hooks.Localize("Draw"))});
    } else if (isClick) {
        // Nothing is left to show. Only the player's own press leads on from here; a hint that
        // came from idleness stays silent.
        if (m_bMagicWandIsShowed) {
            SetLoseUI(true);
        } else {
            m_bMagicWandOpenWhenFailed = true;
            TableHooks::Call(hooks.openMagicWandOffer, false);
        }
    }
    // The text goes when this hint's time is over; a later hint (or a touch) cancels this end, so
    // an earlier hint never takes a later one's text away.
    if (auto* timer = TheTimer()) {
        engine::Handle<GameManager> self(this);
        m_nHintTextTimer = timer->Post2Scale(
            [self](int) {
                if (GameManager* gm = self.Get()) gm->m_nHintTextTimer = -1;
                Send(eGameMessage::TriggerMoveHint, {std::any(false), std::any(std::string())});
            },
            life);
    }
}

void GameManager::CancelHintTextEnd() {
    if (m_nHintTextTimer == -1) return;
    if (auto* timer = Kestrel::Timer::Peek()) timer->Cancel(m_nHintTextTimer);
    m_nHintTextTimer = -1;
}

void GameManager::ChangeAutoHint() {
    // Switched off while the hint button calls for attention: the call stops now (the idle timers
    // that would end it do not run while automatic hints are off) and the wait starts over.
    if (TablePlayerData::AutoHint()) return;
    OnStopButtonHint();
    buttonHintTimer = cardHintTimer = 0;
    currentHintType = HintType::Button;
}

void GameManager::HaloEffect(engine::SceneObject* object) {
    if (!object) return;
    auto* fade = object->GetComponent<FadeAction>();
    if (!fade) fade = object->GetComponentInChildren<FadeAction>(true);
    if (fade) fade->times = 6;
}

namespace {
// Depth first, a parent before its children, into one list (no list and no copy of the children
// per level: the card container holds every card and is searched at every move).
void CollectNamed(const engine::SceneObject& parent, const std::string& name,
                  std::vector<engine::SceneObject*>& found) {
    // The search goes on below a match too, so nested objects of the same name are all found.
    for (size_t i = 0, n = parent.ChildCount(); i < n; ++i) {
        engine::SceneObject* child = parent.Child(i);
        if (!child) continue;
        if (child->Name() == name) found.push_back(child);
        CollectNamed(*child, name, found);
    }
}
} // namespace

std::vector<engine::SceneObject*> GameManager::DescendantsNamed(engine::SceneObject& root,
                                                                const std::string& name) {
    std::vector<engine::SceneObject*> found;
    CollectNamed(root, name, found);
    return found;
}

// Ends all signs of a hint at once: the text and its timer, the calling button, the copies, the
// grey overlay and the waiting routines. Touches, recorded steps, resets and the win all call it,
// mostly with no hint showing; the loops then find nothing.
void GameManager::HideHintImmediately() {
    canHint = false;
    CancelHintTextEnd();
    OnStopButtonHint();
    Send(eGameMessage::TriggerMoveHint, {std::any(false), std::any(std::string())});
    for (auto& f : m_fakeCards)
        if (auto* o = f.Get()) engine::SceneObject::Destroy(o);
    m_fakeCards.clear();
    // Every copy and every grey overlay of a hint, wherever it hangs.
    if (auto* container = cardsContainer.Get())
        for (engine::SceneObject* o : DescendantsNamed(*container, "FakeCard"))
            engine::SceneObject::Destroy(o);
    if (engine::SceneObject* canvas = engine::Runtime::Get().Find("Canvas"))
        for (engine::SceneObject* o : DescendantsNamed(*canvas, "GrayPanel"))
            engine::SceneObject::Destroy(o);
    for (auto& r : hintRoutines)
        r.Stop();
    hintRoutines.clear();
}

// The idle time runs in two stages. Past 8 s the hint button calls; past 20 s it stops and card
// hints take over. Their timer starts at 10, so the first comes 2 s later, at about 22 s, and the
// next ones every 12 s. Comparing the time before and after the frame makes each mark fire once,
// whatever the frame length.
void GameManager::AdvanceHintTimers(float dt) {
    if (currentHintType == HintType::Button) {
        float before = buttonHintTimer;
        buttonHintTimer += dt;
        if (before <= 8 && buttonHintTimer > 8) OnButtonHint();
        if (before <= 20 && buttonHintTimer > 20) {
            OnStopButtonHint();
            cardHintTimer = 10;
            currentHintType = HintType::Card;
        }
    } else {
        cardHintTimer += dt;
        if (cardHintTimer >= 12) {
            cardHintTimer = 0;
            OnCardHint(false);
        }
    }
}

// ---------------------------------------------------------------- automatic finish, lose, win

std::vector<KlondikeCandidate> GameManager::AutoMove(bool realMove) {
    // Without realMove, or after the end, this only asks the model which moves exist.
    if (!realMove || m_bGameOver) return m_table.AutoMove(false);
    std::vector<KlondikeCandidate> found = m_table.Candidates();
    // With no move to play the stock is drawn or turned over, and ExchangePileAndTrans does its
    // own booking and syncing.
    if (found.empty()) {
        ExchangePileAndTrans();
        return found;
    }
    // Read before the model moves, because the run of the card to be played can only be taken from
    // its old place.
    std::vector<int> run = m_table.Layout().Run(found.front().card);
    int before = m_table.StepCount();
    m_table.AutoMove(true);
    if (m_table.StepCount() != before) {
        OnStepRecorded(0);
        SyncCards(true, run);
        CheckWin();
    }
    return found;
}

// SyncCards can call this for many cards in one pass. The pending flag folds these calls into one
// test 0.2 s later, which sees the table after the whole move.
void GameManager::CheckAutoFinish() {
    if (m_bGameOver || isAuto || m_bFinishTestPending || !m_pGameData) return;
    m_bFinishTestPending = true;
    engine::Handle<GameManager> self(this);
    if (auto* timer = TheTimer())
        timer->Post2Scale(
            [self](int) {
                if (GameManager* gm = self.Get()) gm->RunFinishTest();
            },
            0.2);
}

void GameManager::RunFinishTest() {
    if (!m_bFinishTestPending) return; // stopped by a reset or the win
    m_bFinishTestPending = false;
    bool can = m_table.CanAutoFinish() && !isAuto && !m_bGameOver;
    // Sent for a negative result as well, so an offer still on the screen goes away when the table
    // no longer allows it.
    Send(eGameMessage::TriggerFinishHint, {std::any(can)});
}

void GameManager::OnAutoFinish() {
    // Tested again here because the table may have changed between the offer and the press.
    if (m_bGameOver || isAuto || !m_table.CanAutoFinish()) return;
    SetAuto(true);
    TableHooks::Call(TableHooks::Get().setHapticsActive, false);
    m_bVegasMode = false;
    RefreshGameModeShowInfo();
    TableHooks::Call(TableHooks::Get().hideBottomBarInGame);
}

// autoTimer starts at 0, so the first automatic move comes 0.2 s later. Setting m_bShowBoxFinish
// keeps the reward box away for the rest of the deal.
void GameManager::SetAuto(bool value) {
    isAuto = value;
    autoTimer = 0;
    if (value) {
        if (auto* box = m_goRewardBox.Get()) box->SetActive(false);
        m_bShowBoxFinish = true;
    }
}

// m_bLose does more than show the panel: while it is set, OnButtonHint and OnCardHint return at
// once. Whatever lets a lost deal go on must pass false here.
void GameManager::SetLoseUI(bool isLose) {
    m_bLose = m_bMagicWandOpenWhenFailed = isLose;
    Send(eGameMessage::TriggerLoseHint, {std::any(isLose)});
}

void GameManager::CheckWin() {
    if (m_bGameOver || !IsWin() || m_bTutorialTable) return;
    // Set before EndGame, so nothing that runs from there can win the deal a second time, and step
    // saves still waiting for the timer write nothing.
    m_bGameOver = true;
    isAuto = false;
    TableHooks::Call(TableHooks::Get().hideBottomBarInGame);
    m_bFinishTestPending = false;
    if (GameMgr* mgr = GameMgr::S()) mgr->EndGame(true, true, true);
}

void GameManager::PlayWinAnimation() {
    m_bGameOver = true;
    if (auto* hide = m_goHideInMenu.Get()) hide->SetActive(false);
    HideHintImmediately();
    DestroyAllCards();
    Sound("WinAnimation");
    m_bWinAnimation = true;
    // The win animation itself is the game controller's (GameMgr::ShowWinAnimation, right after
    // this), and the end-of-game chain waits for its end. The table's own hold of the input ends
    // after a short pause, or at once on a tap of the blocking panel; without an interface to show
    // an animation in, that is the animation's end.
    engine::Handle<GameManager> self(this);
    TableHooks::Call(TableHooks::Get().triggerBlockPanel, true, std::function<void()>([self] {
                         if (GameManager* gm = self.Get()) gm->OnWin3dAniFinishedEvent();
                     }));
    if (auto* timer = TheTimer())
        timer->Post2Scale(
            [self](int) {
                if (GameManager* gm = self.Get()) gm->OnWin3dAniFinishedEvent();
            },
            2.0);
}

void GameManager::OnWin3dAniFinishedEvent() {
    // The tap on the panel and the 2 s timer both arrive here. The flag lets only the first one
    // through, and a reset in between clears it, so the end process does not run twice or for a
    // deal that is gone.
    if (!m_bWinAnimation) return;
    m_bWinAnimation = false;
    TableHooks::Call(TableHooks::Get().triggerBlockPanel, false, std::function<void()>());
    if (GameMgr* mgr = GameMgr::S()) mgr->StartWinEndProcess();
}

void GameManager::BackToMenu() {
    // Letting go of the record is what puts the table to rest: OnUpdate returns at once and
    // CanHandleTouch is false without it.
    m_pGameData = nullptr;
    if (auto* hide = m_goHideInMenu.Get()) hide->SetActive(false);
    resetGameData(true);
}

// true lets the game go on and false pauses it. Before the first move m_bPlaying is false and the
// clock has not started, so a dialog that closes then must not start it.
void GameManager::PauseGameByPopDialog(bool bTriggerUpdate) {
    GameMgr* mgr = GameMgr::Peek();
    if (!m_pGameData || m_bGameOver || !m_bPlaying || (mgr && !mgr->IsInGame())) return;
    m_bPauseGame = !bTriggerUpdate;
    m_pGameData->TriggerGameTimer(bTriggerUpdate);
}

// ---------------------------------------------------------------- saved game

void GameManager::SaveRoundInfo() {
    // The play record belongs to the saved Play deal: a daily challenge keeps its own in memory.
    if (GameMgr* mgr = GameMgr::S(); mgr && mgr->GameDealType() == eGameDealType::Challenge) return;
    if (m_bTutorialTable) return;
    // Filled by position, so the order must match the fields of RoundInfo; an exchange of two of
    // the counters would compile unnoticed.
    SavedGame::RoundInfo r{gameMode, targetSteps, startType, isDie,
                           magicNum, hintNum,     undoNum,   isDrawThreeCard};
    engine::SettingsStore::Get().SetString(SavedGame::kRoundInfo, SavedGame::EncodeRoundInfo(r));
    PlayerPrefsMgr::Save();
}

void GameManager::LoadRoundInfo() {
    std::string text = engine::SettingsStore::Get().GetString(SavedGame::kRoundInfo);
    auto r = SavedGame::DecodeRoundInfo(text);
    if (!r) {
        // An absent record is no error. In both cases the values set by the reset stay.
        if (!text.empty()) engine::Log::Error("GameManager", "play record \"" + text + "\" not read");
        return;
    }
    gameMode = r->gameMode;
    targetSteps = r->targetSteps;
    startType = r->startType;
    isDie = r->isDie;
    magicNum = r->magicNum;
    hintNum = r->hintNum;
    undoNum = r->undoNum;
    isDrawThreeCard = r->isDrawThreeCard;
}

// Resumes the saved deal, or returns false with the reason in error. Every failure comes before
// the first card is made, so none leaves cards on the screen, but the record, the card list and
// m_table may already have changed; StartGame clears these up.
bool GameManager::LoadDeals(std::string& error) {
    auto& store = engine::SettingsStore::Get();
    auto saved = SavedGame::ReadTable(store, error);
    if (!saved) return false;
    if (!m_pGameData) {
        error = "no game record";
        return false;
    }
    // Only a malformed header stops the resume. One that is ignored leaves the record as it is,
    // and the table is still restored.
    if (m_pGameData->LoadDeals() == SavedGame::HeaderRead::Malformed) {
        error = "malformed header \"" + store.GetString(SavedGame::kGameData) + "\"";
        return false;
    }
    m_listCurrentGameCards = SavedGame::ReadDealCards(store);
    // The header has to be loaded by now, since the draw mode, the score and the moves all come
    // from the record it filled.
    m_table = KlondikeTable(m_pGameData->GameDifficulty() == 3);
    if (!m_table.Restore(saved->piles, saved->steps, m_pGameData->Score(), m_pGameData->Moves())) {
        error = "the saved table cannot be restored";
        return false;
    }
    // No cards are dealt here, so HandleTableCardMoved must not wait for arrivals before it does
    // its work.
    m_nDealCards2 = 0;
    // All cards are made before SyncCards, which finds them through m_byId and then gives each one
    // its place and side from the restored model.
    for (int id = 1; id <= KlondikeLayout::kCards; ++id)
        MakeCard(id);
    SyncCards(false);
    for (auto& h : allCards)
        if (Card* c = h.Get()) c->Owner().SetLocalPosition(c->oldPos);
    RefreshCards(false);
    ForceRefreshTableList(); // a long column of the saved game stays above the bar
    return true;
}

std::optional<std::vector<std::string>> GameManager::GetStringArray(const std::string& key, char separator) {
    // A key that is absent and one that holds an empty text both give no value, so a caller that
    // gets a list knows there was text to split.
    auto& store = engine::SettingsStore::Get();
    if (!store.HasKey(key)) return std::nullopt;
    std::string text = store.GetString(key);
    if (text.empty()) return std::nullopt;
    return SavedGame::Split(text, separator);
}

// ---------------------------------------------------------------- per frame and application events

void GameManager::OnUpdate() {
    GameMgr* mgr = GameMgr::Peek();
    if (!m_pGameData || (mgr && mgr->IsPausingByFull() && !mgr->PausePanelIsQuit()) || m_isOnMagicWand ||
        m_bGameOver || m_bPauseGame) {
        // Waiting stock taps are dropped whenever the table stands still, so they do not draw by
        // surprise when play goes on.
        m_nPendingStockTaps = 0;
        return;
    }
    float dt = static_cast<float>(engine::Time::DeltaTime());
    bool dialogs = TableHooks::Get().OpenDialogs() != 0;
    // The cool-down stands before the exits below, so it runs down during the automatic finish and
    // under an open dialog too.
    if (m_bPlaying) {
        if (touchTimer > 0) touchTimer -= dt;
    }
    // The tutorial shows its own hints and no reward box.
    if (m_bPlaying && !m_bTutorialTable) {
        // An open dialog holds the idle hints back, but not the wait for the reward box.
        if (!dialogs && TablePlayerData::AutoHint()) AdvanceHintTimers(dt);
        m_fSpinRewardTimeDelay += dt;
        if (m_fSpinRewardTimeDelay > m_nRandomShowBoxTime) RefreshBoxOnExtraList();
    }
    if (isAuto) {
        autoTimer += dt;
        if (autoTimer >= 0.2f) {
            // Subtracting keeps what is left over, so the pace does not slow with the frame rate:
            // a timer at 0.25 keeps 0.05 for the next move. A frame plays one move at most, and
            // the return below keeps touches out meanwhile.
            autoTimer -= 0.2f;
            AutoMove(true);
        }
        return;
    }
    if (m_nToolHolds > 0) m_nPendingStockTaps = 0;
    if (dialogs || m_bInputBlocked) {
        m_nPendingStockTaps = 0;
        return;
    }
    // A stock tap made during the cool-down is played when the cool-down ends.
    if (m_nPendingStockTaps > 0 && touchTimer <= 0) {
        // One waiting tap is played per cool-down, which starts again here, so three waiting taps
        // draw one after another and not all in one frame.
        --m_nPendingStockTaps;
        touchTimer = TOUCH_CD;
        ExchangePileAndTrans();
    }
    const TouchSample& t = Touch();
    if (t.began) OnTouchBegan(t.world);
}

void GameManager::OnApplicationPause(bool paused) {
    // A phone may end a paused application without another word: the clock goes to disk now.
    if (paused && m_pGameData && !m_bGameOver && !m_bTutorialTable) {
        // The header alone is enough, because the card lists were written after the last step or
        // undo and only the clock has moved on since.
        m_pGameData->SaveGameData();
        PlayerPrefsMgr::Save(true);
    }
}

void GameManager::OnApplicationQuit() {
    // Repeats the save made for a pause, since a quit need not have a pause before it. A finished
    // deal and the tutorial write nothing.
    if (m_pGameData && !m_bGameOver && !m_bTutorialTable) {
        m_pGameData->SaveGameData();
        PlayerPrefsMgr::Save(true);
    }
}
