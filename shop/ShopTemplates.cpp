// The templates of the shop, its card-face page and new-card dialog, the bag (home panel and
// in-game dialog) and the item cells they share.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "shop/BagPanel.h"
#include "shop/ShopCardFaceList.h"
#include "shop/ShopDialogTemplates.h"
#include "shop/ShopPanel.h"
#include "table/PointDownCover.h"
#include "table/StartThumbnailCard.h"

using namespace engine;

namespace {

constexpr Color kGold{1, 0.85f, 0.2f, 1};
constexpr Color kRed{0.95f, 0.2f, 0.2f, 1};
// Size of each item cell's root. Three in a row take 570 units, so ShopPanel's gap between them
// turns negative when the content is narrower than that.
constexpr Vec2 kCellSize{190, 210};

// Each of these names is used twice: as the key in RegisterShopTemplates and as the string a panel
// or page keeps for its cells. Both places take the constant, so the two cannot drift apart.
constexpr const char* kBackgroundCell = "ShopCellBackground";
constexpr const char* kCardBackCell = "ShopCellCardBack";
constexpr const char* kCardFaceCell = "ShopCellCardFace";
constexpr const char* kWinAnimationCell = "ShopCellWinAnimation";
constexpr const char* kCardFacePage = "ShopCardFacePage";
constexpr const char* kGradeTile = "ShopCardFaceTile";
constexpr const char* kCardCell = "ShopCardFaceCell";

// A rectangle at the top left of its parent (pivot top left), as the grids place their cells.
SceneObject* TopLeft(const std::string& name, SceneObject* parent, Vec2 position, Vec2 size) {
    SceneObject* o = UIKit::Rect(name, parent, {0, 1}, {0, 1}, position, size);
    // With the pivot in the corner as well, position is the offset of that corner, and down is
    // negative: {50, -10} means 50 to the right and 10 down.
    if (auto* rt = RectTransform::Of(o)) rt->pivot({0, 1});
    return o;
}

void TopLeftRoot(SceneObject& root, Vec2 size) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->pivot({0, 1});
    rt->sizeDelta(size);
}

Text* Label(SceneObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
            float font, Color color = UIKit::kInk) {
    // Here pos counts from the middle of the parent. The text ignores raycasts, so a tap on a
    // button's label or price reaches the button beneath.
    SceneObject* o = UIKit::Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    Text* t = UIKit::AddText(o, text, font, color, TextAnchor::MiddleCenter, true);
    t->raycastTarget(false);
    return t;
}

// A padlock drawn from the house art: a shackle over a body with a keyhole.
void LockMark(SceneObject* parent, float size) {
    // All measures are fractions of size. For 80 the shackle box is 49.6 square and 14.4 above the
    // centre, the body 56 by 40 and 12.8 below it, so the body, added later, covers the feet of
    // the arch.
    SceneObject* shackle = UIKit::Rect("Shackle", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, size * 0.18f},
                                       {size * 0.62f, size * 0.62f});
    UIKit::AddText(shackle, "\u2229", size * 0.8f, {0.25f, 0.27f, 0.33f, 1}, TextAnchor::MiddleCenter, true)
        ->raycastTarget(false);
    SceneObject* body = UIKit::Rect("Body", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -size * 0.16f},
                                    {size * 0.7f, size * 0.5f});
    UIKit::AddImage(body, "button_grey", {0.45f, 0.47f, 0.55f, 1})->raycastTarget(false);
    SceneObject* hole =
        UIKit::Rect("Keyhole", body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size * 0.12f, size * 0.2f});
    UIKit::AddImage(hole, "round", {0.15f, 0.15f, 0.2f, 1})->raycastTarget(false);
}

// A card drawn by StartThumbnailCard: face, number, corner suit and centre suit.
StartThumbnailCard* CardVisual(SceneObject* o, Vec2 size) {
    Image* face = UIKit::AddImage(o, "panel");
    face->raycastTarget(false);
    // Positions and sizes below are meant for a card 80 wide and scale with the width alone. A 64
    // by 90 card gets s = 0.8 and a big suit of 36.8; a 160 by 224 card gets s = 2 and 92. Callers
    // keep the height near 1.4 times the width, which the vertical offsets rely on.
    const float s = size.x / 80.0f;
    auto part = [&](const char* name, Vec2 pos, Vec2 sz) {
        SceneObject* p = UIKit::Rect(name, o, {0.5f, 0.5f}, {0.5f, 0.5f}, pos * s, sz * s);
        Image* image = UIKit::AddImage(p, "panel");
        image->raycastTarget(false);
        return image;
    };
    // The component keeps the pictures by role; the card cell and the new-card dialog also read
    // them back from it to fill their ShopCardFace.
    auto* thumb = o->AddComponent<StartThumbnailCard>();
    thumb->m_imageCardFrontBG = face;
    thumb->m_imageNumber = part("Number", {-24, 38}, {24, 26});
    thumb->m_imageSuit[0] = part("SuitSmall", {-24, 16}, {16, 16});
    thumb->m_imageSuit[1] = part("SuitBig", {4, -14}, {46, 46});
    return thumb;
}

// The parts every item cell has.
void CellBase(SceneObject& root, ShopItemBaseCell* cell, bool mainButton) {
    // Adds the root's RectTransform, so callers must not have added one. The extra parts of a cell
    // are created after this function and so are drawn over the common ones.
    TopLeftRoot(root, kCellSize);
    SceneObject* bg =
        UIKit::Rect("CellBG", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCellSize - Vec2{12, 12});
    cell->m_imageItemBG = UIKit::AddImage(bg, "panel_dark");
    cell->m_spriteItemBGNormal = UIKit::Art("panel_dark");
    cell->m_spriteItemBGLock = UIKit::Art("button_grey");
    if (mainButton) {
        auto* button = bg->AddComponent<Button>();
        button->targetGraphic(cell->m_imageItemBG.Get());
        cell->m_mainButton = button;
    }
    SceneObject* item = UIKit::Rect("ItemImage", bg, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {140, 150});
    cell->m_itemImage = UIKit::AddImage(item, "panel");
    cell->m_itemImage->raycastTarget(false);
    SceneObject* lock = UIKit::Rect("Lock", bg, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {80, 80});
    LockMark(lock, 80);
    cell->m_lockObj = lock;
    SceneObject* frame = UIKit::Rect("CheckerBG", bg, {1, 0}, {1, 0}, {-24, 24}, {40, 40});
    UIKit::AddImage(frame, "round", UIKit::kWhite)->raycastTarget(false);
    cell->m_checkerBgObj = frame;
    // The mark is a child of the frame. Hiding the mark alone leaves an empty frame; hiding the
    // frame removes both.
    SceneObject* check = UIKit::Stretched("Checker", frame);
    Label(check, "Glyph", "\u2714", {0, 0}, {40, 40}, 30, {0.1f, 0.6f, 0.2f, 1});
    cell->m_checkerObj = check;
    SceneObject* tag = UIKit::Rect("NewTag", bg, {0, 1}, {0, 1}, {34, -18}, {64, 30});
    UIKit::AddImage(tag, "button_red")->raycastTarget(false);
    Label(tag, "Text", UIKit::Tr("New"), {0, 0}, {64, 30}, 20, UIKit::kWhite);
    cell->m_newTagObj = tag;
}

void BuildBackgroundCell(SceneObject& root) {
    auto* cell = root.AddComponent<ShopItemBackgroundCell>();
    CellBase(root, cell, true);
    SceneObject* downloading = UIKit::Rect("Downloading", &root, {0.5f, 0}, {0.5f, 0}, {0, 30}, {150, 20});
    UIKit::AddImage(downloading, "panel");
    auto* slider = downloading->AddComponent<Slider>();
    SceneObject* fill = UIKit::Stretched("Fill", downloading);
    UIKit::AddImage(fill, "button_green");
    slider->fillRect(RectTransform::Of(fill));
    downloading->SetActive(false);
    cell->m_goDownloadingBG = downloading;
    cell->m_sliderDownloading = slider;
}

void BuildCardBackCell(SceneObject& root) {
    CellBase(root, root.AddComponent<ShopItemCardBackCell>(), true);
}

void BuildCardFaceCell(SceneObject& root) {
    auto* cell = root.AddComponent<ShopItemNewCardFaceCell>();
    CellBase(root, cell, true);
    cell->m_textCount = Label(&root, "TextCount", "x0", {60, -80}, {80, 34}, 24, UIKit::kWhite);
}

void BuildWinAnimationCell(SceneObject& root) {
    auto* cell = root.AddComponent<ShopItemWinAnimationCell>();
    // Has to come before the lines below: it creates m_lockObj, to which the second price button
    // is attached.
    CellBase(root, cell, true);
    SceneObject* group = UIKit::Rect("PriceGroup", &root, {0.5f, 0}, {0.5f, 0}, {0, 34}, {150, 50});
    Button* price = UIKit::AddButton(group, "ButtonPrice", "", {0, 0}, {150, 50}, "button_green");
    Label(&price->Owner(), "Coin", "#coin#", {-50, 0}, {40, 40}, 24, UIKit::kWhite);
    cell->m_priceText = Label(&price->Owner(), "Price", "0", {16, 0}, {100, 44}, 26, UIKit::kWhite);
    cell->m_priceButton = price;
    // The locked cell itself is a second price button: its lock takes the taps on it (a clear
    // picture the size of the lock, over the cell's own button).
    Image* lockHit = UIKit::AddImage(cell->m_lockObj.Get(), "", {1, 1, 1, 0});
    // LockMark's pictures let raycasts through, so the clear one is what makes the lock tappable.
    // The button sits on the lock object: once the lock is hidden, taps in that spot reach the
    // main button again.
    auto* ext = cell->m_lockObj->AddComponent<Button>();
    ext->targetGraphic(lockHit);
    cell->m_priceExtButton = ext;
}

// ---- card-face page

void BuildGradeTile(SceneObject& root) {
    // No field keeps the parts of this tile, so code that fills it can only find them by name or
    // by their place in the tree; renaming one, for example GoThumbnailCard_0, can cut it off.
    TopLeftRoot(root, {ShopCardFaceList::kTileWidth, 250});
    SceneObject* frame = UIKit::Rect("ImageFrame", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {172, 246});
    UIKit::AddImage(frame, "button_blue", kGold);
    SceneObject* body = UIKit::Rect("Body", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 234});
    UIKit::AddImage(body, "panel_dark");
    // A fan of three cards: x is -40, 0 and 40, and the middle one stands at y 40 instead of 30.
    // At 64 wide, neighbours overlap by 24, the later card on top.
    for (int i = 0; i < 3; ++i) {
        SceneObject* card =
            UIKit::Rect("GoThumbnailCard_" + std::to_string(i), body, {0.5f, 0.5f}, {0.5f, 0.5f},
                        {-40.0f + 40.0f * static_cast<float>(i), 30.0f + (i == 1 ? 10.0f : 0.0f)}, {64, 90});
        CardVisual(card, {64, 90});
    }
    SceneObject* preview = UIKit::Rect("CardPreview", body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {64, 90});
    UIKit::AddImage(preview, "panel");
    SceneObject* bar = UIKit::Rect("ProgressBarCount", body, {0.5f, 0}, {0.5f, 0}, {0, 52}, {130, 22});
    UIKit::AddImage(bar, "panel");
    auto* slider = bar->AddComponent<Slider>();
    SceneObject* fill = UIKit::Stretched("Fill", bar);
    UIKit::AddImage(fill, "button_green");
    slider->fillRect(RectTransform::Of(fill));
    Label(body, "TextCardCount", "0/52", {0, -95}, {140, 34}, 24, UIKit::kWhite);
    SceneObject* progressMask =
        UIKit::Rect("ImageProgressMask", body, {0.5f, 0}, {0.5f, 0}, {0, 52}, {130, 22});
    UIKit::AddImage(progressMask, "panel_dark", {0, 0, 0, 0.4f});
    // The dark layer covers everything added so far; the lock and the grade label come later and
    // stay bright above it.
    SceneObject* mask = UIKit::Stretched("ImageMask", &root);
    UIKit::AddImage(mask, "panel_dark", {0, 0, 0, 0.45f})->raycastTarget(false);
    SceneObject* lock = UIKit::Rect("ImageLock", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {70, 70});
    UIKit::AddImage(lock, "round", {0.85f, 0.87f, 0.9f, 0.9f});
    LockMark(lock, 60);
    Label(&root, "Grade", "", {0, 105}, {100, 30}, 22, UIKit::kWhite);
}

void BuildCardCell(SceneObject& root) {
    TopLeftRoot(root, {80, 112});
    auto* cell = root.AddComponent<ShopCardFaceListCell>();
    SceneObject* card = UIKit::Stretched("Card", &root);
    StartThumbnailCard* thumb = CardVisual(card, {80, 112});
    auto* face = card->AddComponent<ShopCardFace>();
    face->m_cardFaceImage = thumb->m_imageCardFrontBG;
    face->m_numImage = thumb->m_imageNumber;
    face->m_suit1Image = thumb->m_imageSuit[0];
    face->m_suit2Image = thumb->m_imageSuit[1];
    cell->m_shopCardFace = face;
    // Stretched over the card and added last, so while it is active it covers the whole face.
    SceneObject* lock = UIKit::Stretched("Lock", &root);
    UIKit::AddImage(lock, "button_grey");
    LockMark(lock, 50);
    cell->m_goLock = lock;
}

void BuildCardFacePage(SceneObject& root) {
    constexpr float kWidth = 640;
    constexpr float kHeight = 900;
    TopLeftRoot(root, {kWidth, kHeight});
    auto* page = root.AddComponent<ShopCardFaceList>();
    page->m_goFrontIconItem = kGradeTile;
    page->m_goCell = kCardCell;
    // The strip: the shown grade's tile stands second from the left.
    SceneObject* stripView = TopLeft("StripView", &root, {50, -10}, {540, 250});
    // The view shows 540 units of a strip with room for 22 tiles and clips the rest, so the strip
    // can slide beneath it. It spans 50 to 590 of the 640 wide page, which leaves 50 on either
    // side for the arrow buttons.
    stripView->AddComponent<Mask>()->showMaskGraphic(false);
    UIKit::AddImage(stripView, "panel", {1, 1, 1, 0});
    SceneObject* strip = TopLeft("FrontIcons", stripView, {0, 0}, {ShopCardFaceList::kTileWidth * 22, 250});
    page->m_goFrontIconParent = strip;
    page->m_buttonPreviewIcon =
        UIKit::AddButton(&root, "ButtonPreviewGrade", "\u25c0", {-295, 325}, {44, 90}, "button_blue");
    page->m_buttonNextIcon =
        UIKit::AddButton(&root, "ButtonNextGrade", "\u25b6", {295, 325}, {44, 90}, "button_blue");
    // The buy group under the grade being unlocked.
    SceneObject* buyGroup = UIKit::Rect("BuyGroup", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {220, 80});
    Button* buy = UIKit::AddButton(buyGroup, "ButtonBuyCard", "", {0, 0}, {220, 76}, "button_green");
    Label(&buy->Owner(), "Coin", "#coin#", {-60, 0}, {44, 44}, 30, UIKit::kWhite);
    page->m_textPrice = Label(&buy->Owner(), "Price", "0", {20, 0}, {120, 60}, 34, UIKit::kWhite);
    page->m_buttonBuy = buy;
    SceneObject* red = UIKit::Rect("RedHint", buyGroup, {1, 1}, {1, 1}, {-8, -8}, {22, 22});
    UIKit::AddImage(red, "round", kRed)->raycastTarget(false);
    page->m_goRedHint = red;
    // Has the same centre as the buy group. One is for a grade still being bought, the other for
    // when nothing is left to buy, and shown together they would overlap.
    page->m_textFull =
        Label(&root, "TextFull", UIKit::Tr("All cards are supreme grade!"), {0, 150}, {520, 60}, 28);
    page->m_buttonBag =
        UIKit::AddButton(&root, "ButtonCardFaceBag", "\u25a3", {-200, 150}, {80, 76}, "button_blue");
    // The 52 cards, seven per row.
    SceneObject* list = UIKit::Rect("CardList", &root, {0, 0}, {1, 0}, {0, 275}, {-20, 530});
    UIKit::AddImage(list, "panel_dark", {1, 1, 1, 0.15f});
    list->AddComponent<Mask>()->showMaskGraphic(true);
    auto* scroll = list->AddComponent<ScrollRect>();
    // Fifty-two cards at seven per row fill 8 rows, the last with 3. Each row takes 122, the 112
    // of a card plus 10, and 10 more closes the list: 986 in all against a view of 530, so it
    // scrolls.
    SceneObject* content = TopLeft("Content", list, {0, 0}, {620, 8 * 122.0f + 10});
    if (auto* rt = RectTransform::Of(content)) {
        // With anchors at both sides, the x of sizeDelta is added to the parent's width. It is
        // therefore set to 0 after the change; the 620 from TopLeft would make the content that
        // much wider than the list.
        rt->SetAnchors({0, 1}, {1, 1});
        rt->sizeDelta({0, 8 * 122.0f + 10});
    }
    scroll->content(RectTransform::Of(content));
    page->m_scrollRect = scroll;
}

void BuildNewCardDialog(SceneObject& root) {
    UIKit::StretchRoot(root);
    UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 10);
    auto* panel = root.AddComponent<ShopCardFaceNewCommingPanel>();
    // Fully clear, yet it is the picture of the skip button, so a tap on it means skip.
    Image* mask = UIKit::AddMask(&root, "Mask", {0, 0, 0, 0});
    panel->m_maskImage = mask;
    auto* skip = mask->Owner().AddComponent<Button>();
    skip->targetGraphic(mask);
    panel->m_buttonSkip = skip;
    SceneObject* container = UIKit::Centered("CardContainer", &root, {0, 0}, {160, 224});
    panel->m_cardContainerObj = container;
    SceneObject* animated = UIKit::Stretched("AnimatedCard", container);
    auto* animation = animated->AddComponent<ShopCardFaceAnimation>();
    // Back and face holder fill the same rectangle, so the animation can swap one for the other
    // without moving the card. The holder is added later and lies on top.
    SceneObject* back = UIKit::Stretched("CardBack", animated);
    animation->m_cardBackObj = UIKit::AddImage(back, "button_blue");
    SceneObject* preview = UIKit::Centered("Preview", back, {0, 0}, {100, 140});
    animation->m_imagePreview = UIKit::AddImage(preview, "panel", {1, 1, 1, 0.6f});
    SceneObject* faceHolder = UIKit::Stretched("FaceHolder", animated);
    UIKit::AddImage(faceHolder, "panel", {1, 1, 1, 0});
    animation->m_cardFaceContainerObj = faceHolder;
    SceneObject* card = UIKit::Stretched("Card", faceHolder);
    StartThumbnailCard* thumb = CardVisual(card, {160, 224});
    auto* face = card->AddComponent<ShopCardFace>();
    face->m_cardFaceImage = thumb->m_imageCardFrontBG;
    face->m_numImage = thumb->m_imageNumber;
    face->m_suit1Image = thumb->m_imageSuit[0];
    face->m_suit2Image = thumb->m_imageSuit[1];
    animation->m_realShopCardTemplate = face;
    panel->m_animatedCardObj = animated;
    // Starts inactive, so the dialog opens without a card until the animated one is turned on.
    animated->SetActive(false);
}

// ---- the screens

struct Tabs {
    // Both lists run in tab order: entry i of each belongs to the same tab, and ShopPanel takes i
    // as the page number.
    std::vector<Handle<Toggle>> toggles;
    std::vector<Handle<SceneObject>> tags;
};

Tabs TabRow(SceneObject* parent, const std::vector<std::string>& labels, float font = 26) {
    Tabs tabs;
    SceneObject* row = UIKit::Rect("Tabs", parent, {0, 1}, {1, 1}, {0, -40}, {-20, 70});
    auto* group = row->AddComponent<ToggleGroup>();
    const float n = static_cast<float>(labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        // Each tab gets 1/n of the row through its anchors, so it follows the row's width, and the
        // -8 leaves a gap. With four labels, tab 1 reaches from 0.25 to 0.5.
        const float a = static_cast<float>(i) / n, b = static_cast<float>(i + 1) / n;
        SceneObject* o = UIKit::Rect("Tab" + std::to_string(i), row, {a, 0}, {b, 1}, {0, 0}, {-8, 0});
        Image* box = UIKit::AddImage(o, "button_grey");
        // The blue picture is the toggle's graphic, shown over the grey box while the tab is on.
        // The label is added after it, so the text stays readable in both states.
        SceneObject* check = UIKit::Stretched("Checkmark", o);
        Image* on = UIKit::AddImage(check, "button_blue");
        on->raycastTarget(false);
        UIKit::AddText(UIKit::Stretched("Label", o), UIKit::Tr(labels[i]), font, UIKit::kWhite,
                       TextAnchor::MiddleCenter, true)
            ->raycastTarget(false);
        auto* toggle = o->AddComponent<Toggle>();
        toggle->targetGraphic(box);
        toggle->graphic(on);
        toggle->group(group);
        tabs.toggles.emplace_back(toggle);
        SceneObject* tag = UIKit::Rect("NewTag", o, {1, 1}, {1, 1}, {-12, -12}, {22, 22});
        UIKit::AddImage(tag, "round", kRed)->raycastTarget(false);
        tag->SetActive(false);
        tabs.tags.emplace_back(tag);
    }
    return tabs;
}

// The scroll view under the tabs; returns its content (top left, full width).
SceneObject* PageScroll(SceneObject* parent, float top, ScrollRect** scrollOut) {
    // Here top is the height left free above the view for the tabs. The bag asks for the
    // ScrollRect through scrollOut; the shop passes null and keeps only the content.
    SceneObject* view = UIKit::Stretched("Scroll", parent);
    if (auto* rt = RectTransform::Of(view)) rt->offsetMax({0, -top});
    view->AddComponent<Mask>()->showMaskGraphic(false);
    UIKit::AddImage(view, "panel", {1, 1, 1, 0});
    auto* scroll = view->AddComponent<ScrollRect>();
    SceneObject* content = TopLeft("Content", view, {0, 0}, {0, 400});
    if (auto* rt = RectTransform::Of(content)) {
        rt->SetAnchors({0, 1}, {1, 1});
        // The height of 400 is a starting value: ShopPanel::ReloadData sets it anew for its cells
        // and keeps the x of 0, which stands for the full width.
        rt->sizeDelta({0, 400});
    }
    scroll->content(RectTransform::Of(content));
    if (scrollOut) *scrollOut = scroll;
    return content;
}

SceneObject* Pool(SceneObject& root) {
    SceneObject* pool = UIKit::Rect("Pool", &root, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    // Whatever hangs under an inactive object is inactive too, so pooled cells are neither drawn
    // nor tapped while they wait.
    pool->SetActive(false);
    return pool;
}

void BuildShopPanel(SceneObject& root) {
    UIKit::StretchRoot(root);
    if (auto* rt = RectTransform::Of(&root)) rt->offsetMax({0, -100});
    UIKit::AddImage(&root, "panel", {0.93f, 0.94f, 0.96f, 1});
    auto* panel = root.AddComponent<ShopPanel>();
    // The order fixes the page numbers ShopPanel works with: 0 for card faces, 1 for win
    // animations. Swapping the labels would not swap the pages.
    Tabs tabs = TabRow(&root, {"Card faces", "Win animations"});
    panel->m_topToggles = tabs.toggles;
    panel->m_topNewTagObjs = tabs.tags;
    panel->m_contentTransform = PageScroll(&root, 90, nullptr);
    panel->m_cardFaceCellTemplate = kCardFacePage;
    panel->m_winAnimationCellTemplate = kWinAnimationCell;
    panel->m_poolContainer = Pool(root);
    panel->m_scriptPointDownCover = root.AddComponent<PointDownCover>();
}

// Builds both bags around one BagPanel. In the game the content sits in a dialog frame with a
// close button; otherwise it fills the root and starts 100 below its top. The pool and the guide
// finger hang on the root either way.
void BuildBag(SceneObject& root, bool inGame) {
    auto* panel = root.AddComponent<BagPanel>();
    SceneObject* body = &root;
    if (inGame) {
        Button* close = nullptr;
        body = UIKit::DialogFrame(root, "Bag", {620, 980}, nullptr, &close);
        panel->m_closeButton = close;
    } else {
        UIKit::StretchRoot(root);
        if (auto* rt = RectTransform::Of(&root)) rt->offsetMax({0, -100});
        UIKit::AddImage(&root, "panel", {0.93f, 0.94f, 0.96f, 1});
    }
    SceneObject* area = UIKit::Stretched("Area", body);
    if (inGame)
        if (auto* rt = RectTransform::Of(area)) rt->offsetMax({0, -80});
    Tabs tabs = TabRow(area, {"Backgrounds", "Card backs", "Card faces", "Animations"}, 19);
    panel->m_topToggles = tabs.toggles;
    panel->m_topNewTagObjs = tabs.tags;
    ScrollRect* scroll = nullptr;
    panel->m_contentTransform = PageScroll(area, 90, &scroll);
    panel->m_scrollRect = scroll;
    // In tab order, which is not the order of CellType: the background cell is entry 0 here while
    // CellType::Background is 2, so an index into this list is not a CellType value.
    panel->m_cellTemplates = {kBackgroundCell, kCardBackCell, kCardFaceCell, kWinAnimationCell};
    panel->m_poolContainer = Pool(root);
    if (!inGame) panel->m_scriptPointDownCover = root.AddComponent<PointDownCover>();
    // Added after the area, so it is drawn over the cells when it is turned on.
    SceneObject* finger = UIKit::Rect("GuideFinger", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    Label(finger, "Glyph", "\u261d", {0, 0}, {200, 200}, 160, kGold);
    finger->SetActive(false);
    panel->m_goGuideFinger = finger;
    Button* test = UIKit::AddButton(&root, "ButtonBagTest", "Test", {0, -400}, {120, 50}, "button_grey");
    panel->m_buttonTest = test;
    // The click holds a Handle, so it does nothing once the panel is gone.
    Handle<BagPanel> self(panel);
    test->onClick.Set(panel, [self] {
        if (BagPanel* p = self.Get()) p->Test();
    });
}

} // namespace

// Has to run before a panel is opened or a cell instantiated, since both look their builder up
// here. The Has check makes a repeated call skip cell and page names that are already known.
void RegisterShopTemplates() {
    const std::pair<const char*, TemplateBuilder> templates[] = {
        {kBackgroundCell, BuildBackgroundCell}, {kCardBackCell, BuildCardBackCell},
        {kCardFaceCell, BuildCardFaceCell},     {kWinAnimationCell, BuildWinAnimationCell},
        {kGradeTile, BuildGradeTile},           {kCardCell, BuildCardCell},
        {kCardFacePage, BuildCardFacePage}};
    for (const auto& [name, builder] : templates)
        if (!Templates::Has(name)) Templates::Register(name, builder);
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::ShopPanel, BuildShopPanel);
    // A builder receives only the root, so a lambda fixes inGame for each of the two bags.
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::BagPanel,
                            [](SceneObject& root) { BuildBag(root, false); });
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::InGameBagDialog,
                            [](SceneObject& root) { BuildBag(root, true); });
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::CardFaceNewCardCommingDialog, BuildNewCardDialog);
}
