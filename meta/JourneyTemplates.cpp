// The templates of the journey: the city scene, the new-city notice, the star-box and level-reward
// bars and dialogs with the reward chest, the level-up notice and the trophy panel.
#include "app/ArtRef.h"
#include "app/ResMgr.h"
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "meta/BonusChestBehaviour.h"
#include "meta/CityContainerPanel.h"
#include "meta/CityPreview.h"
#include "meta/LevelUpRewardDialogs.h"
#include "meta/MetaTemplates.h"
#include "meta/NewCityDialog.h"
#include "meta/Trophy.h"

using namespace engine;
using Kestrel::eUIClassName;

namespace {
constexpr Color kGold{1.f, 0.84f, 0.3f, 1};

// Without a resource manager, or when it has no such sprite, the orange house button stands in, so
// callers can store the result without checking it.
SpritePtr BonusSprite(const std::string& name) {
    ::ResMgr* art = ::ResMgr::S();
    ArtRef ref = art ? art->GetBonusBoxSprite(name) : ArtRef{};
    return ref.IsNull() ? UIKit::Art("button_orange") : ref.MakeSprite();
}

// The interface sheet's sprite of that name (icons, bars), else the house art of that name.
void UseUiArt(Image* image, const std::string& art) {
    // When the sheet lacks the name or yields no sprite, the image is left untouched. Callers
    // therefore have to give it its house art first.
    ArtRef ref = ArtRef::Sprite("pz_ui", art);
    if (ref.Exists())
        if (auto sprite = ref.MakeSprite()) {
            image->sprite(sprite);
            // A prefix test: "icon_star" matches, "progress_bg" does not. Icons are drawn as one
            // plain picture, while bars keep the image type they were created with.
            if (art.rfind("icon_", 0) == 0) image->type(Image::Type::Simple);
        }
}

// Track and fill get the house art first and the sheet's art over it where that exists. The slider
// resizes the fill through fillRect and takes no input, so only code moves it.
Slider* Progress(SceneObject* parent, Vec2 position, Vec2 size) {
    SceneObject* o = UIKit::Centered("Progress", parent, position, size);
    UseUiArt(UIKit::AddImage(o, "panel_dark"), "progress_bg");
    SceneObject* area = UIKit::Stretched("FillArea", o);
    SceneObject* fill = UIKit::Stretched("Fill", area);
    UseUiArt(UIKit::AddImage(fill, "button_green"), "progress_fill");
    auto* slider = o->AddComponent<Slider>();
    slider->fillRect(RectTransform::Of(fill));
    slider->interactable(false);
    return slider;
}

Text* Label(SceneObject* parent, const std::string& name, const std::string& text, Vec2 position, Vec2 size,
            float fontSize, Color color = UIKit::kWhite) {
    SceneObject* o = UIKit::Centered(name, parent, position, size);
    Text* t = UIKit::AddText(o, text, fontSize, color, TextAnchor::MiddleCenter, true);
    // Labels lie over buttons and lists; without this they would catch the taps meant for what is
    // below.
    t->raycastTarget(false);
    return t;
}

// The same art name serves for the house art and for the sheet. The image is returned rather than
// its object, so callers that need the object go through Owner().
Image* Picture(SceneObject* parent, const std::string& name, const std::string& art, Vec2 position,
               Vec2 size) {
    SceneObject* o = UIKit::Centered(name, parent, position, size);
    Image* image = UIKit::AddImage(o, art);
    UseUiArt(image, art);
    image->raycastTarget(false);
    return image;
}

// A trophy: the base under the cup, six looks (and a special one) of star images.
TrophyItem* BuildTrophy(SceneObject* parent, Vec2 position, float scale) {
    // Every measure is multiplied by scale, so the parts keep their proportions: at 0.8 the root
    // is 96 x 120, at 1.1 it is 132 x 165.
    SceneObject* root = UIKit::Centered("Trophy", parent, position, {120 * scale, 150 * scale});
    auto* trophy = root->AddComponent<TrophyItem>();
    trophy->m_imageTrophyBase =
        Handle<Image>(Picture(root, "Base", "panel", {0, -50 * scale}, {120 * scale, 40 * scale}));
    for (int j = 0; j < 6; ++j) {
        SceneObject* look = UIKit::Stretched("Look" + std::to_string(j + 1), root);
        // Look j holds j + 1 cups side by side, a step up every cycle level.
        const int cups = j < 3 ? 1 : 2;
        // Looks 0 to 2 have one cup, looks 3 to 5 have two. The offset centres them: one cup at 0,
        // two at -22 and 22. Cup sizes before scaling run 76, 79, 82 for the first three looks and
        // 73, 76, 79 for the others.
        for (int c = 0; c < cups; ++c)
            Picture(look, "Cup" + std::to_string(c), "round",
                    {(c - (cups - 1) / 2.f) * 44 * scale, 12 * scale},
                    {(88 - cups * 12 + j * 3) * scale, (88 - cups * 12 + j * 3) * scale});
        // All looks start hidden, as does the special one, so a fresh trophy shows only its base
        // until one look is switched on.
        look->SetActive(false);
        trophy->m_goLevels[static_cast<size_t>(j)] = Handle<SceneObject>(look);
    }
    SceneObject* special = UIKit::Stretched("Special", root);
    Picture(special, "Cup", "round", {0, 14 * scale}, {104 * scale, 104 * scale});
    special->SetActive(false);
    trophy->m_goLevelSpecial = Handle<SceneObject>(special);
    return trophy;
}

// The button starts hidden; the dialog has to switch it on when its choice is due. The term is
// translated here, so callers pass the key and not the finished text.
Button* PopButton(SceneObject* panel, const std::string& name, const std::string& term, Vec2 position,
                  const std::string& art) {
    Button* b = UIKit::AddButton(panel, name, UIKit::Tr(term), position, {220, 84}, art);
    b->Owner().SetActive(false);
    return b;
}

// The common frame of the two opening dialogs: mask, panel, chest container.
// With a skip, a screen-wide transparent button under the panel takes the taps.
Button* RewardFrame(SceneObject& root, RewardBoxDialog& dialog, bool withSkip) {
    // Fills the handles of the dialog passed in, so that component must be on the root before this
    // call. Returns null when no skip is wanted.
    UIKit::StretchRoot(root);
    UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 20);
    dialog.m_maskImage = Handle<Image>(UIKit::AddMask(&root, "Mask", {0, 0, 0, 0.8f}));
    Button* skip = nullptr;
    if (withSkip) {
        // The mask gives up its taps so that the skip button receives them. Without a skip it goes
        // on taking them and shields the screen behind.
        dialog.m_maskImage->raycastTarget(false);
        // The 10 x 10 size is only a start; stretching to the parent makes it cover the screen.
        skip = UIKit::AddButton(&root, "ButtonSkip", "", {0, 0}, {10, 10});
        if (auto* srt = RectTransform::Of(&skip->Owner())) srt->StretchToParent();
        // The image is made transparent rather than removed, because the button needs a graphic to
        // be hit.
        if (auto* image = skip->Owner().GetComponent<Image>()) image->color({1, 1, 1, 0});
    }
    // Created after the skip button and so lying above it; otherwise the skip would take the taps
    // meant for the dialog's own buttons.
    SceneObject* pop = UIKit::Centered("PopDialog", &root, {0, 0}, {600, 700});
    dialog.m_popDialog = Handle<SceneObject>(pop);
    SceneObject* container = UIKit::Centered("BoxContainer", pop, {0, 60}, {300, 300});
    dialog.m_goBoxContainer = Handle<SceneObject>(container);
    dialog.m_buttonClaim = Handle<Button>(PopButton(pop, "ButtonClaim", "Claim", {0, -260}, "button_green"));
    return skip;
}
} // namespace

// Builds a vertically scrolling list on the root and returns its table. The hidden cell goes out
// through hiddenCell, which may be null when the caller has no use for it.
UITableView* ListPanel(SceneObject& root, Color background, const std::string& cellTemplate,
                       SceneObject** hiddenCell) {
    UIKit::StretchRoot(root);
    // Leaves the top 100 units of the parent free.
    if (auto* rt = RectTransform::Of(&root)) rt->offsetMax({0, -100});
    UIKit::AddImage(&root, "panel", background);
    SceneObject* view = UIKit::Stretched("TableView", &root);
    // Clips the rows to the view without drawing the mask's own image.
    view->AddComponent<Mask>()->showMaskGraphic(false);
    UIKit::AddImage(view, "panel_dark", {1, 1, 1, 0});
    // As wide as the view and fixed to its top edge, with no height yet. The pivot at the top
    // makes the content grow downward as it gets taller.
    SceneObject* content = UIKit::Rect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 0});
    if (auto* crt = RectTransform::Of(content)) crt->pivot({0.5f, 1});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content(RectTransform::Of(content));
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    auto* table = view->AddComponent<UITableView>();
    // The table does not load its rows by itself on start, so the panel that owns it has to ask
    // for them once its data is ready.
    table->reloadOnStart = false;
    // One cell is made up front and kept inactive as the pattern for the rows. It can be null, so
    // it is checked before use.
    SceneObject* cell = Templates::Instantiate(cellTemplate, &root);
    if (cell) cell->SetActive(false);
    if (hiddenCell) *hiddenCell = cell;
    return table;
}

// Only stores builders; each one runs later, when its template is instantiated on a root. The
// registrations therefore do not depend on each other's order, but all have to be done before the
// first of these screens opens.
void RegisterJourneyTemplates() {
    Templates::Register("CityScene", [](SceneObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->sizeDelta({Jv::City::kSceneSize, Jv::City::kSceneSize});
        auto* city = root.AddComponent<Jv::City>();
        city->m_goSky = Handle<SceneObject>(&Picture(&root, "Sky", "panel", {0, 0}, {512, 512})->Owner());
        city->m_goCloud =
            Handle<SceneObject>(&Picture(&root, "Cloud", "round", {-150, 150}, {128, 56})->Owner());
        city->m_goSkyline =
            Handle<SceneObject>(&Picture(&root, "Skyline", "panel", {0, 0}, {512, 512})->Owner());
        // All three layers start with alpha 0, so the house art that Picture puts in stays unseen
        // until a layer is given a visible colour.
        for (auto* h : {&city->m_goSky, &city->m_goCloud, &city->m_goSkyline})
            if (auto* image = (*h)->GetComponent<Image>()) image->color({1, 1, 1, 0});
    });

    UIMgr::RegisterTemplate(eUIClassName::NewCityDialog, [](SceneObject& root) {
        SceneObject* panel = UIKit::DialogFrame(root, "NewCity", {600, 640});
        auto* dialog = root.AddComponent<NewCityDialog>();
        dialog->m_textTitle1 = Handle<Text>(
            Label(panel, "Title1", UIKit::Tr("A new city"), {0, 200}, {540, 50}, 34, UIKit::kInk));
        dialog->m_imageCityPreview =
            Handle<Image>(Picture(panel, "Preview", "panel_cell", {0, 30}, {384, 300}));
        // The name starts empty and the preview holds only house art; both depend on the city and
        // are left to the dialog, while the two titles are fixed here.
        dialog->m_textCityName =
            Handle<Text>(Label(panel, "CityName", "", {0, -150}, {540, 50}, 36, UIKit::kInk));
        dialog->m_textTitle2 = Handle<Text>(
            Label(panel, "Title2", UIKit::Tr("Your journey goes on"), {0, -200}, {540, 40}, 26, UIKit::kInk));
        dialog->m_buttonContinue = Handle<Button>(
            UIKit::AddButton(panel, "ButtonContinue", UIKit::Tr("Continue"), {0, -270}, {280, 84}));
    });

    Templates::Register("BonusChest", [](SceneObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->sizeDelta({300, 300});
        auto* chest = root.AddComponent<BonusChestBehaviour>();
        // Built before the body and the cover, so the reward lies behind the chest. Frame, icon,
        // name and value are its children and move or hide with it as one.
        SceneObject* reward = UIKit::Centered("Reward", &root, {0, 110}, {220, 260});
        Image* frame = Picture(reward, "Frame", "panel_cell", {0, 10}, {150, 150});
        chest->m_imageRewardFrame = Handle<Image>(frame);
        chest->m_imageRewardIcon = Handle<Image>(Picture(reward, "Icon", "round", {0, 10}, {110, 110}));
        chest->m_textRewardName = Handle<Text>(Label(reward, "Name", "", {0, 110}, {260, 44}, 30));
        chest->m_textRewardValue = Handle<Text>(Label(reward, "Value", "", {0, -80}, {220, 44}, 34, kGold));
        chest->goReward = Handle<SceneObject>(reward);
        chest->m_imageChestBody =
            Handle<Image>(Picture(&root, "Body", "button_orange", {0, -60}, {180, 120}));
        // The cover reaches from y = -21 to 45 and the body up to 0, so they overlap by 21 units
        // and no gap shows. The cover is also 9 units wider on each side.
        chest->m_imageChestCover =
            Handle<Image>(Picture(&root, "Cover", "button_orange", {0, 12}, {198, 66}));
    });

    Templates::Register("StarBoxProgressBar", [](SceneObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->pivot({0.5f, 0.5f});
        rt->sizeDelta({440, 70});
        // Low in the city's square, over its ground and above the Play button and the spin
        // button, so the city's middle shows whole.
        rt->anchoredPosition({0, 245});
        auto* bar = root.AddComponent<StarBoxProgressBar>();
        SceneObject* body = UIKit::Stretched("Body", &root);
        UIKit::AddImage(body, "panel_dark", {1, 1, 1, 0.55f})->raycastTarget(false);
        bar->m_silderProgress = Handle<Slider>(Progress(body, {10, -12}, {300, 22}));
        bar->m_textStarInfo = Handle<Text>(Label(body, "StarInfo", "0/0", {10, 14}, {200, 30}, 22));
        // "Next box: 1/3": the stars toward the next box, told apart from a city's stars.
        Text* caption = Label(body, "NextBox", UIKit::Tr("NextBox"), {-101, 14}, {130, 30}, 20);
        // Right-aligned, the caption ends at x = -36 whatever the length of its translation, next
        // to the star count centred at 10.
        caption->alignment(TextAnchor::MiddleRight);
        bar->m_goNextBoxCaption = Handle<SceneObject>(&caption->Owner());
        bar->m_imageStar = Handle<Image>(Picture(body, "Star", "icon_star", {-190, 0}, {48, 48}));
        bar->m_imageBox = Handle<Image>(Picture(body, "Box", "button_orange", {195, 4}, {60, 44}));
        // The nodes stand at x = -110, -50 and 10. Each light is a child of its base, so hiding a
        // base hides its light too. Both lists are filled in the same pass, so one index means the
        // same node in both.
        for (int i = 0; i < 3; ++i) {
            Image* base =
                Picture(body, "Node" + std::to_string(i), "round", {-110 + i * 60.f, -12}, {16, 16});
            base->color({0.4f, 0.45f, 0.55f, 1});
            Image* light = Picture(&base->Owner(), "Light", "round", {0, 0}, {12, 12});
            light->color(kGold);
            bar->m_goBoxLevelsBase.emplace_back(&base->Owner());
            bar->m_goBoxLevelsLight.emplace_back(&light->Owner());
        }
        // Art names count from 1 and slots from 0: "reward_gift_d_1" goes to slot 0 and
        // "reward_gift_d_4" to slot 3.
        for (int n = 1; n <= 4; ++n)
            bar->m_spriteOpenedBoxs[static_cast<size_t>(n - 1)] =
                BonusSprite("reward_gift_d_" + std::to_string(n));
    });

    Templates::Register("LevelUpProgressBar", [](SceneObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->sizeDelta({440, 100});
        rt->anchoredPosition({0, 245}); // where the star bar stands
        auto* bar = root.AddComponent<LevelUpProgressBar>();
        SceneObject* body = UIKit::Stretched("Body", &root);
        UIKit::AddImage(body, "panel_dark", {1, 1, 1, 0.55f})->raycastTarget(false);
        // The bar along the bottom, each box over its node with its level above it.
        bar->m_silderProgress = Handle<Slider>(Progress(body, {0, -28}, {380, 20}));
        // Boxes and level labels hang under this group, while the nodes and the progress bar hang
        // under the body. Switching m_goBar off therefore leaves the nodes and the bar in place.
        SceneObject* boxes = UIKit::Stretched("Boxes", body);
        bar->m_goBar = Handle<SceneObject>(boxes);
        for (int j = 0; j < 3; ++j) {
            // Turns a share of the bar into an x position: the bar is 380 wide and centred, so 0
            // gives -190, 0.5 gives 0 and 1 gives 190. The two numbers have to follow the bar's
            // width above.
            const float x = -190 + 380 * LevelUpProgressBar::kNodePositions[static_cast<size_t>(j)];
            Image* node = Picture(body, "Node" + std::to_string(j), "round", {x, -28}, {14, 14});
            node->color(kGold);
            bar->m_goBoxNodes[static_cast<size_t>(j)] = Handle<SceneObject>(&node->Owner());
            SceneObject* boxObject = UIKit::Centered("Box" + std::to_string(j), boxes, {x - 20, 4}, {46, 34});
            Image* box = UIKit::AddImage(boxObject, "button_orange");
            // No handle to the button is kept; it is reached through the owner of the box's image,
            // which is stored next.
            boxObject->AddComponent<Button>();
            bar->m_imageBoxes[static_cast<size_t>(j)] = Handle<Image>(box);
            bar->m_textLevels[static_cast<size_t>(j)] =
                Handle<Text>(Label(boxes, "Level" + std::to_string(j), "", {x - 20, 35}, {80, 24}, 18));
            bar->m_spriteClosedBoxs[static_cast<size_t>(j)] =
                BonusSprite("dailytask_box_close_" + std::to_string(j + 1));
            bar->m_spriteOpenedBoxs[static_cast<size_t>(j)] =
                BonusSprite("dailytask_box_open_" + std::to_string(j + 1));
        }
    });

    UIMgr::RegisterTemplate(eUIClassName::StarFlyToBoxDialog, [](SceneObject& root) {
        UIKit::StretchRoot(root);
        // Order 30 puts the flying star above the reward dialogs (20) and the claiming dialogs
        // (25) on the same layer.
        UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 30);
        auto* dialog = root.AddComponent<StarFlyToBoxDialog>();
        dialog->m_imageStar = Handle<Image>(Picture(&root, "Star", "icon_star", {0, 0}, {48, 48}));
    });

    UIMgr::RegisterTemplate(eUIClassName::StarBoxRewardDialog, [](SceneObject& root) {
        // Added before RewardFrame, which writes into its fields; m_popDialog can be read only
        // after that call.
        auto* dialog = root.AddComponent<StarBoxRewardDialog>();
        Button* skip = RewardFrame(root, *dialog, true);
        SceneObject* pop = dialog->m_popDialog.Get();
        // Use spans x from 10 to 230 and Later from -230 to -10. The claim button stands in the
        // middle of the same row and overlaps both, so it should not show together with them.
        dialog->m_buttonUse = Handle<Button>(PopButton(pop, "ButtonUse", "Use", {120, -260}, "button_green"));
        dialog->m_buttonCancel =
            Handle<Button>(PopButton(pop, "ButtonCancel", "Later", {-120, -260}, "button_blue"));
        dialog->m_buttonSkip = Handle<Button>(skip);
        // Hangs on the root and takes no taps, so a tap on the words still reaches the skip button
        // beneath.
        Text* hint = Label(&root, "TextSkip", UIKit::Tr("Tap to skip"), {0, -420}, {400, 40}, 26);
        dialog->m_goTextSkip = Handle<SceneObject>(&hint->Owner());
    });

    UIMgr::RegisterTemplate(eUIClassName::LevelUpRewardDialog, [](SceneObject& root) {
        auto* dialog = root.AddComponent<LevelUpRewardDialog>();
        // Without a skip the result is null and is dropped; the mask keeps blocking taps.
        RewardFrame(root, *dialog, false);
    });

    for (auto name : {eUIClassName::StarBoxClaimingDialog, eUIClassName::LevelUpClaimingDialog}) {
        // The name is captured by value because the builder runs long after the loop variable is
        // gone. Both dialogs get just a canvas and their component, with no picture of their own.
        UIMgr::RegisterTemplate(name, [name](SceneObject& root) {
            UIKit::StretchRoot(root);
            UIKit::AddSortingCanvas(&root, UIKit::kPopupLayer, 25);
            if (name == eUIClassName::StarBoxClaimingDialog)
                root.AddComponent<StarBoxClaimingDialog>();
            else
                root.AddComponent<LevelUpClaimingDialog>();
        });
    }

    UIMgr::RegisterTemplate(eUIClassName::LevelUpDialog, [](SceneObject& root) {
        SceneObject* panel = UIKit::DialogFrame(root, "Level up", {600, 560});
        auto* dialog = root.AddComponent<LevelUpDialog>();
        dialog->m_textLevels =
            Handle<Text>(Label(panel, "TextLevel", "", {0, 170}, {520, 60}, 40, UIKit::kInk));
        // The old trophy stands smaller on the left and the new one larger on the right, so the
        // step up shows in size as well. The arrow between them is not stored because nothing
        // about it changes.
        dialog->m_lastTrophyItem = Handle<TrophyItem>(BuildTrophy(panel, {-140, 10}, 0.8f));
        Label(panel, "Arrow", "\u27a4", {0, 10}, {60, 60}, 44, kGold);
        dialog->m_currentTrophyItem = Handle<TrophyItem>(BuildTrophy(panel, {140, 10}, 1.1f));
        dialog->m_buttonDone =
            Handle<Button>(UIKit::AddButton(panel, "ButtonDone", UIKit::Tr("Done"), {0, -200}, {260, 84}));
    });

    // The top bar's level badge: the trophy of the player's level on the trophy button.
    Templates::Register(TrophyItem::kBadgeTemplate, [](SceneObject& root) {
        UIKit::StretchRoot(root);
        BuildTrophy(&root, {0, 4}, 0.55f);
    });

    Templates::Register(TrophyPanel::kCellTemplate, [](SceneObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        // Anchored to both sides with a width delta of 0, the row takes the full width of the
        // list; only its height of 190 is fixed, enough for a trophy 150 high.
        rt->SetAnchors({0, 1}, {1, 1});
        rt->pivot({0.5f, 1});
        rt->sizeDelta({0, 190});
        UIKit::AddImage(&root, "panel_cell")->raycastTarget(false);
        auto* cell = root.AddComponent<TrophyCell>();
        cell->m_textLevel =
            Handle<Text>(Label(&root, "TextLevel", "", {-150, 0}, {260, 50}, 34, UIKit::kInk));
        cell->m_trophyItem = Handle<TrophyItem>(BuildTrophy(&root, {150, 0}, 1.0f));
        // Same centre as the trophy and created after it, so the lock lies over the cup.
        Image* lock = Picture(&root, "Lock", "icon_lock", {150, 0}, {72, 72});
        cell->m_imageLock = Handle<SceneObject>(&lock->Owner());
    });

    UIMgr::RegisterTemplate(eUIClassName::TrophyPanel, [](SceneObject& root) {
        SceneObject* cellTemplate = nullptr;
        UITableView* table =
            ListPanel(root, {0.93f, 0.94f, 0.96f, 1}, TrophyPanel::kCellTemplate, &cellTemplate);
        auto* panel = root.AddComponent<TrophyPanel>();
        panel->m_tableView = Handle<UITableView>(table);
        // The table may have no content, so the handle is then made from null instead of following
        // a null pointer.
        panel->m_goContent = Handle<SceneObject>(table->content() ? &table->content()->Owner() : nullptr);
        panel->m_goTrophyCell = Handle<SceneObject>(cellTemplate);
    });

    RegisterCityPreviewTemplates();
}
