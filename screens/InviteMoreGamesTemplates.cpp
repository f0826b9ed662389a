// The templates of the messenger invite (its reward explained, Share and close), the more-games
// panel (a scrolling list of rows of two entries under the top bar's sub menu), its entry and the
// one-poster cross-promotion dialog.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "screens/CrossPromotionDialog.h"
#include "screens/MoreGameCell.h"
#include "screens/MoreGamePanel.h"
#include "screens/ScreenTemplates.h"
#include "screens/UIFBMessengerInviteDialog.h"

using namespace engine;

// Builds the invite from the top down: icon, reward text, Share button. With a frame 460 high, the
// icon covers 22 to 118 above the middle, the text -85 to 5 and the button -192 to -108, so none
// of them overlap.
void RegisterFBMessengerInviteDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::FBMessengerInviteDialog, [](SceneObject& root) {
        Button* close = nullptr;
        SceneObject* frame = UIKit::DialogFrame(root, "Invite friends", {560, 460}, nullptr, &close);
        auto* dialog = root.AddComponent<UIFBMessengerInviteDialog>();
        // the messenger's icon under the title bar, clear of it
        SceneObject* icon = UIKit::Centered("Icon", frame, {0, 70}, {96, 96});
        UIKit::AddImage(icon, "button_blue");
        // The glyph lies on a stretched child over the icon's image and lets touches pass through.
        UIKit::AddText(UIKit::Stretched("Glyph", icon), "\u2709", 64, UIKit::kWhite, TextAnchor::MiddleCenter,
                       true)
            ->raycastTarget(false);
        SceneObject* hint = UIKit::Centered("TextHint", frame, {0, -40}, {480, 90});
        UIKit::AddText(hint, UIKit::Tr("InviteFriendsReward"), 28, UIKit::kInk);
        dialog->m_shareButton =
            UIKit::AddButton(frame, "ButtonShare", UIKit::Tr("Share"), {0, -150}, {260, 84}, "button_green");
        dialog->m_closeButton = close;
    });
}

namespace {
// A row is 300 high for cells of 280, leaving 20 between rows. Two cells take 560 of the row's
// width of 640.
constexpr float kRowHeight = 300;
constexpr Vec2 kCellSize{280, 280};
} // namespace

// Registers three templates that belong together: the single entry, the row that holds entries,
// and the panel that scrolls the rows. The row size is used both in the row template and in the
// panel's pattern object, so the two must stay equal.
void RegisterMoreGameTemplates() {
    // One entry: the icon on a shadow, the outlined name and the Free button; the whole entry is
    // the open button (used by the result strip, where Free is hidden).
    UIMgr::RegisterCommonTemplate(Kestrel::eUICommonClassName::MoreGameCell, [](SceneObject& root) {
        // The root may already carry a rectangle, so one is added only when it is missing.
        RectTransform* cellRect = root.GetComponent<RectTransform>();
        if (!cellRect) cellRect = root.AddComponent<RectTransform>();
        cellRect->sizeDelta(kCellSize);
        auto* cell = root.AddComponent<MoreGameCell>();
        Image* back = UIKit::AddImage(&root, "panel", {1, 1, 1, 0.96f});
        auto* open = root.AddComponent<Button>();
        // The entry's background is the graphic of its button; the pictures and the name on top
        // give up their touches so that a tap on them reaches it.
        open->targetGraphic(back);
        // Slightly larger and lower than the icon: 170 wide at height 34 against 160 at height 40.
        // It shows 5 at each side and 11 below.
        SceneObject* shadow = UIKit::Centered("Shadow", &root, {0, 34}, {170, 170});
        UIKit::AddImage(shadow, "round", {0, 0, 0, 0.22f})->raycastTarget(false);
        SceneObject* icon = UIKit::Centered("Icon", &root, {0, 40}, {160, 160});
        UIKit::AddImage(icon, "", {1, 1, 1, 1})->raycastTarget(false);
        SceneObject* name = UIKit::Centered("TextName", &root, {0, -62}, {260, 40});
        Text* nameText = UIKit::AddText(name, "", 26, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        nameText->raycastTarget(false);
        name->AddComponent<Outline>()->effectColor({0.1f, 0.2f, 0.35f, 0.9f});
        // A second button inside the entry, with its own handle, so that it can be hidden while
        // the entry itself stays tappable.
        Button* free =
            UIKit::AddButton(&root, "ButtonFree", UIKit::Tr("Free"), {0, -112}, {180, 54}, "button_green");
        cell->m_imageIcon = icon->GetComponent<Image>();
        cell->m_goShadow = shadow;
        cell->m_textName = nameText;
        cell->m_buttonOpen = open;
        cell->m_buttonFree = free;
    });
    engine::Templates::Register(MoreGamePanel::kRowTemplate, [](SceneObject& root) {
        RectTransform* rt = root.GetComponent<RectTransform>();
        if (!rt) rt = root.AddComponent<RectTransform>();
        // Anchored to the middle of the parent's top edge, so a row's position is measured
        // downwards from there.
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->sizeDelta({640, kRowHeight});
    });
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::MoreGamePanel, [](SceneObject& root) {
        // Under the top bar, which keeps the panel's title and close button.
        UIKit::StretchRoot(root);
        // Pulls the top edge down by 100 while the other edges stay at the screen's.
        if (auto* rt = RectTransform::Of(&root)) rt->offsetMax({0, -100});
        UIKit::AddImage(&root, "panel", {0.2f, 0.45f, 0.75f, 1});
        auto* panel = root.AddComponent<MoreGamePanel>();
        SceneObject* view = UIKit::Stretched("Scroll", &root);
        // The mask cuts off rows outside the view without drawing its own graphic; the fully clear
        // image added next supplies that graphic.
        view->AddComponent<Mask>()->showMaskGraphic(false);
        UIKit::AddImage(view, "panel_dark", {1, 1, 1, 0});
        SceneObject* content = UIKit::Rect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 30});
        // With the pivot on the top edge, the content grows downwards when its height changes, and
        // the first row stays in place.
        if (auto* rt = RectTransform::Of(content)) rt->pivot({0.5f, 1});
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->content(RectTransform::Of(content));
        scroll->horizontal = false;
        // Clamped scrolling stops at the ends of the content instead of running past them.
        scroll->movementType = ScrollRect::MovementType::Clamped;
        // A row-sized pattern for the panel, kept inactive so that it does not show up itself.
        SceneObject* pattern = UIKit::Rect("Cell", &root, {0.5f, 1}, {0.5f, 1}, {0, 0}, {640, kRowHeight});
        pattern->SetActive(false);
        panel->m_scrollRect = scroll;
        panel->m_goCell = pattern;
    });
}

// The poster's image starts without a sprite; the dialog gets a handle to it and fills it in
// later. In a frame 860 high the poster covers -300 to 340 and the Play button -405 to -315, which
// leaves 15 between them.
void RegisterCrossPromotionDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::CrossPromotionDialog, [](SceneObject& root) {
        Button* close = nullptr;
        SceneObject* frame = UIKit::DialogFrame(root, "More Games", {620, 860}, nullptr, &close);
        auto* dialog = root.AddComponent<CrossPromotionDialog>();
        SceneObject* poster = UIKit::Centered("Poster", frame, {0, 20}, {560, 640});
        dialog->m_posterImage = UIKit::AddImage(poster, "", {1, 1, 1, 1});
        dialog->m_mainButton =
            UIKit::AddButton(frame, "ButtonPlay", UIKit::Tr("Play"), {0, -360}, {280, 90}, "button_green");
        dialog->m_closeButton = close;
    });
}
