/*
 * Runs the shop page where card faces are bought grade by grade, and the dialog that presents a
 * new card. The page keeps the grade on show in m_nCurrentShowGrade; onChangeFront moves it by one
 * and redraws tiles, cards and price from DataManager. The buy button sends a message, and
 * DoNewCardAnimation opens the dialog. There the panel flies a card in, the card turns over on its
 * own clock and calls back, and the panel flies it out. Finish then runs the callback that
 * uncovers the bought cell and ends in BuyAnimationOver.
 */
#include "shop/ShopCardFaceList.h"

#include "app/DataManager.h"
#include "app/PlayerStorageMgr.h"
#include "app/ResMgr.h"
#include "app/UIMgr.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventSystem.h"
#include "framework/SFXMgr.h"
#include "shop/BagPanel.h"
#include "shop/ShopGrid.h"
#include "shop/ShopItemCardBack.h"
#include "table/StartThumbnailCard.h"

#include <cmath>

using Kestrel::eUIClassName;
using namespace engine;

namespace {

// 0 is read as no grade left to unlock: the page then opens at 22 and browses up to 22. A missing
// DataManager gives 0 as well.
int Unlocking() {
    auto* d = DataManager::S();
    return d ? d->GetUnlockingCardGroupGrade() : 0;
}
int CardsAtMax() {
    auto* d = DataManager::S();
    return d ? d->GetCardsOfMaxCardGroupGrade() : 0;
}
// Card ids run from 1 to 52, thirteen to a suit, with number and suit both counted from 1. Id 27
// gives number 26 % 13 + 1 = 1 and suit 26 / 13 + 1 = 3. Without a DataManager the grade falls
// back to 1.
int StoredGrade(int cardId) {
    auto* d = DataManager::S();
    if (!d) return 1;
    return d->GetCardMaxGrade((cardId - 1) % 13 + 1,
                              static_cast<ConstData::eCardSuit>((cardId - 1) / 13 + 1));
}
// A part of a tile found by its name anywhere below the tile.
SceneObject* Below(SceneObject* o, std::string_view name) {
    if (!o) return nullptr;
    // The object itself is searched before its children are, so a near part wins over one of the
    // same name deeper down.
    if (SceneObject* c = o->FindChild(name)) return c;
    for (SceneObject* child : o->Children())
        if (SceneObject* found = Below(child, name)) return found;
    return nullptr;
}
template <class T> T* Part(SceneObject* tile, const char* name) {
    SceneObject* o = Below(tile, name);
    return o ? o->GetComponent<T>() : nullptr;
}
// Switches the whole object that carries the graphic, so its children come and go with it. Callers
// may pass null for a part the tile does not have.
void Show(Graphic* g, bool shown) {
    if (g) g->Owner().SetActive(shown);
}
std::string CountText(int count) {
    return std::to_string(count) + "/52";
}

} // namespace

// ---- one card

void ShopCardFace::Reload() {
    auto* thumb = Owner().GetComponent<StartThumbnailCard>();
    // Card numbers count from 1, so a smaller one means no card has been set; the picture then
    // stays as it is instead of getting a negative index.
    if (!thumb || cardInfo.cardNum < 1) return;
    // CardInfo counts suits and numbers from 1, the thumbnail from 0: suit 1, number 13 becomes
    // suit 0, number 12.
    thumb->RefreshCardSprite(static_cast<StartThumbnailCard::Suit>(static_cast<int>(cardInfo.cardSuit) - 1),
                             cardInfo.cardNum - 1, cardInfo.cardGrade);
    if (m_numImage) {
        CardColor c = CardHelper::GetCardNumColor(cardInfo);
        m_numImage->color({c.r, c.g, c.b, c.a});
    }
}

// Shows either the lock or the face. A locked cell returns before cardInfo is written, so it still
// holds the card it showed last.
void ShopCardFaceListCell::SetFaceData(bool locked, int cardId, int grade) {
    if (m_goLock) m_goLock->SetActive(locked);
    if (!m_shopCardFace) return;
    m_shopCardFace->Owner().SetActive(!locked);
    if (locked) return;
    if (CardInfoPtr info = CardHelper::Num2CardInfoForShopCardFace(cardId)) {
        m_shopCardFace->cardInfo = *info;
        // The list draws cards at the grade on show, not at their own, so this replaces the grade
        // that came with the info. It has to precede Reload, which reads cardInfo.
        m_shopCardFace->cardInfo.cardGrade = grade;
        m_shopCardFace->Reload();
    }
}

// ---- grade tiles

void CardFrontItem::InitItem(int grade, SceneObject* tile) {
    // Parts are looked up by name and may be null, so later uses test the handle first; a tile
    // template that lacks one of them still works.
    m_goItem = tile;
    m_nGradeLevel = grade;
    m_imageFrame = Part<Image>(tile, "ImageFrame");
    m_textCount = Part<Text>(tile, "TextCardCount");
    m_sliderCount = Part<Slider>(tile, "ProgressBarCount");
    m_imageCardUnlockBack = Part<Image>(tile, "CardPreview");
    m_imageMask = Part<Image>(tile, "ImageMask");
    m_imageLocked = Part<Image>(tile, "ImageLock");
    m_imageSliderMask = Part<Image>(tile, "ImageProgressMask");
    // The numbers count from 0 as the thumbnail does: 12, 11 and 10 are numbers 13, 12 and 11 in
    // CardInfo.
    const std::pair<StartThumbnailCard::Suit, int> faces[3] = {{StartThumbnailCard::Suit::Spade, 12},
                                                               {StartThumbnailCard::Suit::Heart, 11},
                                                               {StartThumbnailCard::Suit::Club, 10}};
    for (int i = 0; i < 3; ++i) {
        auto* thumb = Part<StartThumbnailCard>(tile, ("GoThumbnailCard_" + std::to_string(i)).c_str());
        m_listThumbnailCards[static_cast<size_t>(i)] = thumb;
        if (thumb) thumb->RefreshCardSprite(faces[i].first, faces[i].second, grade);
    }
    // A tile starts as a grade that is not selected and not locked; the branches below change only
    // what differs from that.
    Show(m_imageLocked.Get(), false);
    Show(m_imageFrame.Get(), false);
    Show(m_imageMask.Get(), true);
    Show(m_imageSliderMask.Get(), true);
    if (m_imageCardUnlockBack) {
        // The grade's own preview picture (the card that flies out of the tile at a purchase).
        ResMgr* art = ResMgr::S();
        ArtRef preview = art ? art->GetCardFrontUnlockedPreviewSprite(grade) : ArtRef{};
        m_imageCardUnlockBack->sprite(preview ? preview.MakeSprite() : nullptr);
        // The preview stays hidden on the tile. DoNewCardAnimation takes its sprite and position
        // for the flying card.
        Show(m_imageCardUnlockBack.Get(), false);
    }
    const int u = Unlocking();
    const int c = CardsAtMax();
    // These defaults fit a finished grade, so the first branch below is empty. With u at 0, grades
    // 1 to 21 match no branch and keep them too.
    std::string text = "52/52";
    float bar = 1;
    if (u != 0 && grade < u) {
    } else if (grade == u || (u == 0 && grade == 22)) {
        // A count of 52 while a grade is still being unlocked belongs to the full grade before it,
        // so the new grade starts empty. With u = 5, tile 5 reads 0/52 when c is 52; when c is 13
        // it reads 13/52 and the bar stands at 0.25.
        const bool zero = u != 0 && c == 52;
        text = zero ? "0/52" : CountText(c);
        bar = zero ? 0 : static_cast<float>(c) / 52.0f;
        Show(m_imageFrame.Get(), true);
        Show(m_imageMask.Get(), false);
        Show(m_imageSliderMask.Get(), false);
    } else if (u != 0 && grade > u) {
        text = "0/52";
        bar = 0;
        Show(m_imageLocked.Get(), true);
    }
    if (m_textCount) m_textCount->text(text);
    if (m_sliderCount) m_sliderCount->value(bar);
}

// onChangeFront calls this with false for the tile it leaves and with true for the one it enters.
// With nothing left to unlock, the lock keeps its present state.
void CardFrontItem::RefreshStatus(bool current) {
    Show(m_imageMask.Get(), !current);
    Show(m_imageSliderMask.Get(), !current);
    Show(m_imageFrame.Get(), current);
    const int u = Unlocking();
    if (u != 0) Show(m_imageLocked.Get(), u < m_nGradeLevel);
}

// Writes the count as it stands, so 52 reads 52/52 here, where InitItem may show 0/52.
// BuyAnimationOver relies on this for the grade just bought into.
void CardFrontItem::RefreshCardCount() {
    const int c = CardsAtMax();
    if (m_textCount) m_textCount->text(CountText(c));
    if (m_sliderCount) m_sliderCount->value(static_cast<float>(c) / 52.0f);
}

// ---- the page

void ShopCardFaceList::OnStart() {
    // A grade whose tile cannot be made gets no entry in m_dicFrontIcon. The lookups elsewhere
    // therefore use find; operator[] would add an empty item.
    for (int grade = 1; grade <= 22; ++grade) {
        SceneObject* tile = Templates::Instantiate(m_goFrontIconItem, m_goFrontIconParent.Get());
        if (!tile) continue;
        tile->SetActive(true);
        if (auto* rt = RectTransform::Of(tile))
            rt->anchoredPosition({kTileWidth * static_cast<float>(grade - 1), 0});
        m_dicFrontIcon[grade].InitItem(grade, tile);
    }
    const int u = Unlocking();
    m_nCurrentShowGrade = u == 0 ? 22 : u;
    // Places the shown tile one tile width right of the strip's parent origin, with the grade
    // before it at that origin. Grade 5 lies at 4 * 180 = 720 in the strip, the strip moves to
    // -540, and the tile ends up at 180.
    if (auto* strip = m_goFrontIconParent ? RectTransform::Of(m_goFrontIconParent.Get()) : nullptr)
        strip->anchoredPosition({-(static_cast<float>(m_nCurrentShowGrade) - 2) * kTileWidth, 0});
    if (m_buttonBag) {
        // The bag button's own place has to be read before MoveBagButton first moves it, or there
        // would be nothing to move it back to.
        m_bagAtBuy = RectTransform::Of(&m_buttonBag->Owner())->anchoredPosition();
        m_bagSizeAtBuy = m_bagSizeAtNext = RectTransform::Of(&m_buttonBag->Owner())->sizeDelta();
    }
    if (m_buttonNextIcon) {
        m_bagAtNext = RectTransform::Of(&m_buttonNextIcon->Owner())->anchoredPosition();
        m_bagSizeAtNext = RectTransform::Of(&m_buttonNextIcon->Owner())->sizeDelta();
        // The page opens at the last grade it can reach, so there is no next one, and the bag
        // button takes the arrow's place.
        m_buttonNextIcon->Owner().SetActive(false);
    }
    MoveBagButton(true);
    if (m_buttonPreviewIcon) m_buttonPreviewIcon->Owner().SetActive(m_nCurrentShowGrade > 1);
    ShowBuyGroup(m_nCurrentShowGrade == u);
    RefreshGradeCards(true);
    if (m_buttonBuy) m_buttonBuy->onClick.Set(this, [this] { onClickBuyCardFace(); });
    if (m_buttonPreviewIcon)
        m_buttonPreviewIcon->onClick.Set(this, [this] {
            SFXMgr::S()->Basic(BasicSound::Tap);
            onChangeFront(-1);
        });
    if (m_buttonNextIcon)
        m_buttonNextIcon->onClick.Set(this, [this] {
            SFXMgr::S()->Basic(BasicSound::Tap);
            onChangeFront(1);
        });
    if (m_buttonBag) {
        auto* storage = PlayerStorageMgr::S();
        // The bag button shows only while guideStep is -1; without a PlayerStorageMgr it stays
        // hidden.
        m_buttonBag->Owner().SetActive(storage && storage->guideStep() == -1);
        m_buttonBag->onClick.Set(this, [] {
            SFXMgr::S()->Basic(BasicSound::OpenDialog);
            if (UIMgr* ui = UIMgr::Current())
                ui->OpenUIDialog(eUIClassName::InGameBagDialog, [](SceneObject* o) {
                    if (auto* bag = o ? o->GetComponent<BagPanel>() : nullptr) bag->SetDefaultSelectedPage(2);
                });
        });
    }
    RefreshPrice();
}

// The page's click handlers hold a bare this, so they must not outlive the page. Remove is given
// the same key as Set.
void ShopCardFaceList::OnDestroy() {
    for (auto* b : {m_buttonBuy.Get(), m_buttonPreviewIcon.Get(), m_buttonNextIcon.Get(), m_buttonBag.Get()})
        if (b) b->onClick.Remove(this);
}

// Switches the parent of the buy button, so whatever else lies under that parent shows and hides
// along with it.
void ShopCardFaceList::ShowBuyGroup(bool shown) {
    if (m_buttonBuy && m_buttonBuy->Owner().Parent()) m_buttonBuy->Owner().Parent()->SetActive(shown);
}

void ShopCardFaceList::MoveBagButton(bool toNextArrow) {
    if (!m_buttonBag) return;
    // In the arrow's place it takes the arrow's size too: the place is made for the narrow arrow
    // at the page's edge, and a wider button would stand half off the screen.
    if (auto* rt = RectTransform::Of(&m_buttonBag->Owner())) {
        rt->sizeDelta(toNextArrow ? m_bagSizeAtNext : m_bagSizeAtBuy);
        rt->anchoredPosition(toNextArrow ? m_bagAtNext : m_bagAtBuy);
    }
}

// Finds a cell by the name RefreshGradeCards(true) gave it. The result is null before that pass,
// without a scroll list, or for an id outside 1 to 52.
SceneObject* ShopCardFaceList::CardCell(int cardId) {
    RectTransform* content = m_scrollRect ? m_scrollRect->content() : nullptr;
    return content ? content->Owner().FindChild("CardNumber_" + std::to_string(cardId)) : nullptr;
}

// The first pass makes and places the cells; later passes find them by name and change only their
// faces. Passing true again would add a second set under the same names.
void ShopCardFaceList::RefreshGradeCards(bool firstTime) {
    RectTransform* content = m_scrollRect ? m_scrollRect->content() : nullptr;
    if (!content) return;
    for (int id = 1; id <= kCards; ++id) {
        SceneObject* cell = firstTime ? Templates::Instantiate(m_goCell, &content->Owner()) : CardCell(id);
        if (!cell) continue;
        if (firstTime) {
            cell->SetName("CardNumber_" + std::to_string(id));
            // Seven cards a row, with equal gaps.
            if (auto* rt = RectTransform::Of(cell)) {
                const Rect r = rt->rect();
                // The width that seven cells leave free is split into eight gaps, six between
                // cells and one at each edge. Content 800 wide with cells 100 wide gives (800 -
                // 700) / 8 = 12.5. The same gap parts the rows, and the shift by -gap leaves one
                // above the first row.
                const float gap = (content->rect().width - kPerRow * r.width) / (kPerRow + 1);
                rt->anchoredPosition(
                    ShopGrid::GetCellPosition(id - 1, kPerRow, r.width, r.height + gap, gap) + Vec2{0, -gap});
            }
        }
        const int g = StoredGrade(id);
        // A card whose stored grade is 4 is drawn on the pages of grades 1 to 4 and locked from 5
        // on.
        const bool locked = g < m_nCurrentShowGrade || m_nCurrentShowGrade <= 0;
        if (auto* c = cell->GetComponent<ShopCardFaceListCell>())
            c->SetFaceData(locked, id, m_nCurrentShowGrade);
        cell->SetActive(true);
    }
}

void ShopCardFaceList::RefreshPrice() {
    auto* data = DataManager::S();
    if (!data) return;
    const int need = data->GetBuyCardFrontNeedCoin();
    // A price of 0 is read as nothing left to buy: the red hint goes out, and the full text shows
    // if grade 22 is on show.
    if (need != 0) {
        ShowBuyGroup(true);
        if (m_goRedHint) m_goRedHint->SetActive(data->CoinNum() >= need);
        if (m_textFull) m_textFull->Owner().SetActive(false);
    } else {
        ShowBuyGroup(false);
        if (m_goRedHint) m_goRedHint->SetActive(false);
        if (m_textFull) m_textFull->Owner().SetActive(m_nCurrentShowGrade == 22);
    }
    if (m_textPrice) m_textPrice->text(std::to_string(need));
    // This last call decides, whatever the branches above set: there must be a price, and the page
    // must stand at the grade being unlocked. While grade 5 is being unlocked, page 3 offers no
    // purchase.
    ShowBuyGroup(need != 0 && m_nCurrentShowGrade == data->GetUnlockingCardGroupGrade());
}

// No coins are taken here. The message carries a handle to the page, so that a receiver can get
// back to it.
void ShopCardFaceList::onClickBuyCardFace() {
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::BuyShopCardFaceItem,
                                    {Handle<ShopCardFaceList>(this)});
}

// Expects change to be 1 or -1: the strip slides by one tile width whatever the size of the step.
void ShopCardFaceList::onChangeFront(int change) {
    const int u = Unlocking();
    const int k = m_nCurrentShowGrade + change;
    // Turns down a step outside 1 to 22, past the grade being unlocked, or during a slide. The
    // slide's target is reckoned from the strip's present position, so a step taken halfway would
    // leave the tiles out of place.
    if (k <= 0 || (u != 0 && k > u) || k > 22 || m_bMoving) {
        RefreshPrice();
        return;
    }
    for (auto* b : {m_buttonPreviewIcon.Get(), m_buttonNextIcon.Get()})
        if (b) b->interactable(false);
    if (auto* strip = m_goFrontIconParent ? RectTransform::Of(m_goFrontIconParent.Get()) : nullptr) {
        // The tween's completion clears this flag, so it is set only where a tween is started.
        m_bMoving = true;
        Handle<ShopCardFaceList> self(this);
        // The strip moves against the step: for a lower grade it goes 180 to the right.
        const Vec2 to = strip->anchoredPosition() + Vec2{change < 0 ? kTileWidth : -kTileWidth, 0};
        Tweens::AnchorPos(*strip, to, 0.2).SetTarget(m_goFrontIconParent.Get()).OnComplete([self] {
            if (ShopCardFaceList* page = self.Get()) {
                page->m_bMoving = false;
                for (auto* b : {page->m_buttonPreviewIcon.Get(), page->m_buttonNextIcon.Get()})
                    if (b) b->interactable(true);
            }
        });
    }
    if (change < 0) {
        // After a step back there is a later grade to go to, so the arrow returns and the bag
        // button makes room for it.
        if (m_buttonNextIcon) m_buttonNextIcon->Owner().SetActive(true);
        MoveBagButton(false);
        if (k == 1 && m_buttonPreviewIcon) m_buttonPreviewIcon->Owner().SetActive(false);
    } else {
        if (m_buttonPreviewIcon) m_buttonPreviewIcon->Owner().SetActive(true);
        const int limit = u == 0 ? 22 : u;
        // True on the last grade that can be reached: with u = 5, a step to 5 gives 6 > 5.
        if (k + 1 > limit) {
            if (m_buttonNextIcon) m_buttonNextIcon->Owner().SetActive(false);
            MoveBagButton(true);
        }
    }
    // The tile being left has to be looked up while m_nCurrentShowGrade still holds its grade; the
    // redraws further down need the new one.
    if (auto it = m_dicFrontIcon.find(m_nCurrentShowGrade); it != m_dicFrontIcon.end())
        it->second.RefreshStatus(false);
    m_nCurrentShowGrade = k;
    if (auto it = m_dicFrontIcon.find(k); it != m_dicFrontIcon.end()) it->second.RefreshStatus(true);
    ShowBuyGroup(k == u);
    RefreshGradeCards(false);
    if (m_scrollRect) {
        // The new grade starts at the top of the list. Leftover scroll speed could carry the
        // content away again, so it is stopped first.
        m_scrollRect->StopMovement();
        if (RectTransform* content = m_scrollRect->content()) content->Owner().SetLocalPosition({0, 0, 0});
    }
    RefreshPrice();
}

void ShopCardFaceList::DoNewCardAnimation(int cardId, std::function<void()> done) {
    Handle<ShopCardFaceList> self(this);
    // The common ending, with or without the dialog. The done action runs even if the page is
    // gone, and as it may itself destroy the page, the handle is read again after it.
    auto finished = [self, cardId, done] {
        ShopCardFaceList* page = self.Get();
        if (page)
            if (SceneObject* cell = page->CardCell(cardId))
                if (auto* c = cell->GetComponent<ShopCardFaceListCell>())
                    c->SetFaceData(false, cardId, page->m_nCurrentShowGrade);
        if (done) done();
        if ((page = self.Get())) page->BuyAnimationOver();
    };
    auto* data = DataManager::S();
    UIMgr* ui = UIMgr::Current();
    if ((data && data->skipBuyCardAnimation()) || !ui) {
        finished();
        return;
    }
    // The card flies out of this grade's tile.
    const int maxGrade = data ? data->GetMaxCardGroupGrade() : 1;
    ui->OpenUIDialog(
        eUIClassName::CardFaceNewCardCommingDialog, [self, cardId, maxGrade, finished](SceneObject* o) {
            auto* panel = o ? o->GetComponent<ShopCardFaceNewCommingPanel>() : nullptr;
            ShopCardFaceList* page = self.Get();
            // Without a panel or a page nothing can be animated, so the ending runs at once;
            // otherwise done would not be called on this path.
            if (!panel || !page) {
                finished();
                return;
            }
            panel->cardNo = cardId;
            if (auto it = page->m_dicFrontIcon.find(maxGrade); it != page->m_dicFrontIcon.end())
                if (Image* preview = it->second.GetCardUnlockBack()) {
                    // The preview is hidden on its tile but still supplies the picture and the
                    // starting point of the flight.
                    panel->previewSprite = preview->sprite();
                    if (auto* rt = RectTransform::Of(&preview->Owner()))
                        panel->animationStartPosition = ShopGrid::GetWidgetWorldPoint(*rt);
                }
            if (page->m_scrollRect && page->m_scrollRect->viewport())
                panel->animationEndPosition = ShopGrid::GetWidgetWorldPoint(*page->m_scrollRect->viewport());
            // Has to be set before DoAnimation, which calls Finish straight away when there is no
            // container.
            panel->finishedCallback = finished;
            // Runs as the card starts to fly out and brings its cell to the middle of the list,
            // towards which the card flies. At 52 cards it does nothing, because BuyAnimationOver
            // then turns grades up to 21 to the next page and resets the scroll.
            panel->DoAnimation([self, cardId] {
                ShopCardFaceList* p = self.Get();
                if (!p || CardsAtMax() == 52 || !p->m_scrollRect) return;
                if (SceneObject* cell = p->CardCell(cardId))
                    if (auto* rt = RectTransform::Of(cell)) ShopGrid::CenterOnItem(*p->m_scrollRect, *rt);
            });
        });
}

void ShopCardFaceList::BuyAnimationOver() {
    auto it = m_dicFrontIcon.find(m_nCurrentShowGrade);
    if (it != m_dicFrontIcon.end()) it->second.RefreshCardCount();
    // Grade 22 has no page after it, so it simply keeps its full count.
    if (CardsAtMax() == 52 && m_nCurrentShowGrade <= 21) {
        // The grade is complete: its tile reads 52/52 and the next grade opens.
        if (it != m_dicFrontIcon.end() && it->second.m_textCount) it->second.m_textCount->text("52/52");
        onChangeFront(1);
        // Looked up again because onChangeFront moves m_nCurrentShowGrade. CardsAtMax still gives
        // the 52 of the finished grade, so the empty count is written directly.
        if (auto next = m_dicFrontIcon.find(m_nCurrentShowGrade); next != m_dicFrontIcon.end()) {
            if (next->second.m_textCount) next->second.m_textCount->text("0/52");
            if (next->second.m_sliderCount) next->second.m_sliderCount->value(0);
        }
    }
    RefreshPrice();
}

// ---- the new-card dialog

Vec3 ShopCardFaceNewCommingPanel::Bezier(const std::array<Vec3, 4>& p, float t) {
    // Weights of a cubic curve, which starts at p[0] and ends at p[3]. At t = 0.5 they are 0.125,
    // 0.375, 0.375 and 0.125. A t outside 0 to 1, as an overshooting ease gives, runs on past the
    // ends.
    const float u = 1 - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
            a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y,
            a * p[0].z + b * p[1].z + c * p[2].z + d * p[3].z};
}

void ShopCardFaceNewCommingPanel::OnStart() {
    if (m_maskImage) m_maskImage->color({0, 0, 0, 0});
    if (m_buttonSkip) m_buttonSkip->onClick.Set(this, [this] { OnClickButtonSkip(); });
}

Vec3 ShopCardFaceNewCommingPanel::ToCanvas(Vec3 world) const {
    // World and canvas share one world space here (engine::Camera); the container's parent takes
    // the point in its local space.
    SceneObject* parent = m_cardContainerObj ? m_cardContainerObj->Parent() : nullptr;
    return parent ? parent->InverseTransformPoint(world) : world;
}

// Starts the flight in and returns; callbacks drive the rest. The end of the flight lets the card
// turn, the turned card calls FlipFinished, and the flight out ends in Finish. The caller fills in
// cardNo, previewSprite, both positions and finishedCallback beforehand.
void ShopCardFaceNewCommingPanel::DoAnimation(std::function<void()> flipOver) {
    m_nAnimationStatus = 0;
    m_callBackFilpOverScroll = std::move(flipOver);
    if (m_animatedCardObj) m_animatedCardObj->SetActive(true);
    if (m_maskImage) Tweens::Fade(*m_maskImage, 0.8f, 0.5).SetTarget(&Owner());
    SceneObject* container = m_cardContainerObj.Get();
    if (!container) {
        Finish();
        return;
    }
    const Vec3 start = ToCanvas(animationStartPosition);
    container->SetLocalPosition(start);
    auto* card = m_animatedCardObj ? m_animatedCardObj->GetComponent<ShopCardFaceAnimation>() : nullptr;
    Handle<ShopCardFaceNewCommingPanel> self(this);
    if (card) {
        // Held false until the flight in has ended, so the face cannot show on the way.
        card->playing = false;
        card->cardAppearCallBack = [self] {
            if (auto* p = self.Get()) p->FlipFinished();
        };
        card->cardNo = cardNo;
        card->previewSprite = previewSprite;
        // Reads cardNo and previewSprite, so both are assigned first. It also restarts the card's
        // clock.
        card->Prepare();
    }
    // Leads from the tile to the origin of the container's parent; the two inner points are
    // offsets from the start that bend the path.
    m_animatedCardObjAppearBezierControl = {start, start + Vec3{-0.5f, 0.5f, 0}, start + Vec3{-1, -1, 0},
                                            Vec3{0, 0, 0}};
    const Vec3 end = ToCanvas(animationEndPosition);
    m_animatedCardObjDisappearBezierControl = {Vec3{0, 0, 0}, Vec3{-0.5f, 0.5f, 0}, Vec3{-1, -1, 0}, end};
    Handle<SceneObject> box(container);
    auto& in =
        Tweens::To<float>([] { return 0.0f; },
                          [self, box](float t) {
                              auto* p = self.Get();
                              if (!p || !box) return;
                              box->SetLocalPosition(Bezier(p->m_animatedCardObjAppearBezierControl, t));
                              // Grows from 1 to 1.5. The flight out starts at that size and
                              // shrinks to 0.4, so the two formulas have to agree.
                              box->SetLocalScale({1 + 0.5f * t, 1 + 0.5f * t, 1});
                          },
                          1.0f, 0.6);
    // The flight takes 0.6 s, while the face waits until 4.8 s on the card's clock, so the card
    // rests face down in between.
    in.SetEase(Ease::InQuad).SetTarget(&Owner()).OnComplete([self] {
        auto* p = self.Get();
        if (!p || !p->m_animatedCardObj) return;
        if (auto* c = p->m_animatedCardObj->GetComponent<ShopCardFaceAnimation>()) c->playing = true;
    });
    m_tweenerAppear = in.Self();
}

// Reached from the turned card or from a click on skip; status 2 keeps a second call from starting
// another flight.
void ShopCardFaceNewCommingPanel::FlipFinished() {
    if (m_nAnimationStatus == 2) return;
    m_nAnimationStatus = 2;
    // Moved into a local before the call, so the scroll action cannot run a second time.
    if (auto flip = std::move(m_callBackFilpOverScroll)) flip();
    m_callBackFilpOverScroll = nullptr;
    Handle<ShopCardFaceNewCommingPanel> self(this);
    Handle<SceneObject> box(m_cardContainerObj.Get());
    auto& out =
        Tweens::To<float>([] { return 0.0f; },
                          [self, box](float t) {
                              auto* p = self.Get();
                              if (!p || !box) return;
                              box->SetLocalPosition(Bezier(p->m_animatedCardObjDisappearBezierControl, t));
                              box->SetLocalScale({1.5f - 1.1f * t, 1.5f - 1.1f * t, 1});
                          },
                          1.0f, 0.9);
    // InBack first takes t a little below 0, so the card draws back and swells slightly past 1.5
    // before it leaves.
    out.SetEase(Ease::InBack).SetTarget(&Owner()).OnComplete([self] {
        if (auto* p = self.Get()) p->Finish();
    });
    m_tweenerDisappear = out.Self();
    // Over after 0.3 + 0.5 = 0.8 s, before the 0.9 s flight ends, so the veil is clear when the
    // dialog closes.
    if (m_maskImage) Tweens::Fade(*m_maskImage, 0, 0.5).SetDelay(0.3).SetTarget(&Owner());
}

// Both the missing container and the end of the flight lead here, and the flag lets the ending run
// once. The callback comes before the close, while the dialog is still open.
void ShopCardFaceNewCommingPanel::Finish() {
    if (m_bFinished) return;
    m_bFinished = true;
    if (auto done = std::move(finishedCallback)) done();
    finishedCallback = nullptr;
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::CardFaceNewCardCommingDialog);
}

// One click turns the card over at once, the next sends it straight to the end, and a click during
// the flight out completes that flight.
void ShopCardFaceNewCommingPanel::OnClickButtonSkip() {
    auto* card = m_animatedCardObj ? m_animatedCardObj->GetComponent<ShopCardFaceAnimation>() : nullptr;
    switch (m_nAnimationStatus) {
    case 0:
        if (m_tweenerAppear && m_tweenerAppear->IsActive()) m_tweenerAppear->Complete();
        if (m_animatedCardObj) m_animatedCardObj->SetLocalScale({1, 1, 1});
        if (card) {
            // The appear tween's OnComplete sets playing, so it is cleared after Complete and not
            // before.
            card->playing = false;
            card->ForceSkip();
        }
        // ForceSkip stops the card's updates, so the card will not call FlipFinished itself; the
        // turned face stays until the next click.
        m_nAnimationStatus = 1;
        break;
    case 1:
        // Creates the disappear tween, so it has to come before the line that completes it.
        FlipFinished();
        if (m_tweenerDisappear && m_tweenerDisappear->IsActive()) m_tweenerDisappear->Complete();
        break;
    default:
        if (m_tweenerDisappear && m_tweenerDisappear->IsActive()) m_tweenerDisappear->Complete();
        break;
    }
}

// ---- the turning card

void ShopCardFaceAnimation::Prepare() {
    // Clock, sound count and skip mark go back to the start together, since OnUpdate reads all
    // three.
    m_elapsed = 0;
    m_soundsPlayed = 0;
    m_bSkipped = false;
    if (m_cardFaceContainerObj) {
        if (auto* own = m_cardFaceContainerObj->GetComponent<Image>()) own->SetEnabled(false);
        m_cardFaceContainerObj->SetActive(false);
    }
    if (m_realShopCardTemplate) {
        if (CardInfoPtr info = CardHelper::Num2CardInfo(cardNo)) {
            m_realShopCardTemplate->cardInfo = *info;
            // Unlike the cells of the list, the turned face is drawn at the card's stored grade.
            if (auto* data = DataManager::S())
                m_realShopCardTemplate->cardInfo.cardGrade =
                    data->GetCardMaxGrade(info->cardNum, info->cardSuit);
            m_realShopCardTemplate->Reload();
        }
    }
    if (m_cardBackObj) {
        m_cardBackObj->Owner().SetActive(true);
        if (auto* data = DataManager::S())
            if (auto back = data->GetSelectedShopCardBack())
                m_cardBackObj->sprite(back->itemResourceSprite());
    }
    if (m_imagePreview) m_imagePreview->sprite(previewSprite);
}

// The clock runs even while playing is false, because the sounds and the glow belong to the wait
// before the turn.
void ShopCardFaceAnimation::OnUpdate() {
    if (m_bSkipped) return;
    m_elapsed += Time::DeltaTime();
    // Appear, shine and knock, from the start of the dialog.
    const EffectSound sounds[3] = {EffectSound::GetCardFace, EffectSound::UseMagicWand,
                                   EffectSound::KnockSeal};
    // A loop, so that a long frame catches up: a jump from 0.5 s to 2.0 s starts the first two
    // sounds. The count is tested first, which keeps the index inside kSoundTimes.
    while (m_soundsPlayed < 3 && m_elapsed >= kSoundTimes[m_soundsPlayed])
        SFXMgr::S()->Effect(sounds[m_soundsPlayed++]);
    // From the shine to the knock the grade's preview on the back glows.
    if (m_imagePreview && cardAppearCallBack) {
        const double t = m_elapsed - kSoundTimes[1];
        const bool shining = t >= 0 && m_elapsed < kSoundTimes[2];
        // A wave with a period of one second: 0 at t = 0, 1 at t = 0.5, 0 again at t = 1. The
        // alpha swings between 0.6 and 1.0 with it and rests at 0.6 outside the shine.
        const float glow = shining ? static_cast<float>(0.5 - 0.5 * std::cos(t * 2 * 3.14159265)) : 0.0f;
        m_imagePreview->color({1, 1, 1, 0.6f + 0.4f * glow});
    }
    if (!playing) return;
    // The callback also marks a card not yet turned: OnCardAppear empties it, so this block runs
    // once.
    if (m_elapsed >= kFaceShowsAt && cardAppearCallBack) {
        if (m_cardBackObj) m_cardBackObj->Owner().SetActive(false);
        if (m_cardFaceContainerObj) m_cardFaceContainerObj->SetActive(true);
        OnCardAppear();
    }
}

// Clears the member before the call, so a callback that sets a new one does not have it wiped out
// afterwards.
void ShopCardFaceAnimation::OnCardAppear() {
    auto callback = std::move(cardAppearCallBack);
    cardAppearCallBack = nullptr;
    if (callback) callback();
}

// Shows the face without calling cardAppearCallBack, which leaves the next step to the panel. The
// skip mark ends OnUpdate, and with it the glow and the remaining sounds.
void ShopCardFaceAnimation::ForceSkip() {
    m_bSkipped = true;
    m_soundsPlayed = 3;
    if (m_cardBackObj) m_cardBackObj->Owner().SetActive(false);
    if (m_cardFaceContainerObj) {
        m_cardFaceContainerObj->SetLocalScale({1, 1, 1});
        m_cardFaceContainerObj->SetActive(true);
    }
}
