// The templates of the version dialogs: the new-update offer (bonus preview, reward value and
// description, update and close buttons), the update-bonus claim and the one-button gift notice.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "meta/GiftUpgradeDialog.h"
#include "meta/MetaTemplates.h"
#include "meta/NewUpdateDialog.h"
#include "meta/UpdateBonusDialog.h"

using namespace engine;

namespace {
constexpr Color kGold{1.f, 0.78f, 0.2f, 1};

// Shared by the offer and the claim dialog. The text starts empty because the amount is known only
// when a dialog is shown, not when its template is built.
Text* RewardValue(SceneObject* panel, Vec2 position) {
    SceneObject* value = UIKit::Centered("TextRewardValue", panel, position, {420, 70});
    return UIKit::AddText(value, "", 44, kGold, TextAnchor::MiddleCenter, true);
}
} // namespace

void RegisterUpdateDialogTemplates() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::NewUpdateDialog, [](SceneObject& root) {
        // Filled in by DialogFrame through the pointer passed as its last argument; the handle
        // stored below needs it.
        Button* close = nullptr;
        SceneObject* panel = UIKit::DialogFrame(root, "New version", {580, 560}, nullptr, &close);
        SceneObject* preview = UIKit::Centered("BonusPreview", panel, {0, 110}, {130, 130});
        // The icon takes no raycasts, so it cannot catch a click meant for something else.
        UIKit::AddImage(preview, "icon_coins")->raycastTarget(false);
        Text* value = RewardValue(panel, {0, 10});
        // Anchored to both sides of the panel, so the width is the panel's less 80: 580 - 80 =
        // 500, at a height of 110.
        SceneObject* description =
            UIKit::Rect("TextRewardDescription", panel, {0, 0.5f}, {1, 0.5f}, {0, -70}, {-80, 110});
        Text* describe = UIKit::AddText(description, "", 28, UIKit::kInk);
        Button* update = UIKit::AddButton(panel, "ButtonUpdate", UIKit::Tr("Update"), {0, -200}, {280, 86},
                                          "button_green");
        auto* dialog = root.AddComponent<NewUpdateDialog>();
        dialog->m_textRewardValue = Handle<Text>(value);
        dialog->m_textRewardDescription = Handle<Text>(describe);
        dialog->m_buttonUpdate = Handle<Button>(update);
        dialog->m_buttonClose = Handle<Button>(close);
        dialog->m_goBonusPreview = preview;
    });

    UIMgr::RegisterTemplate(Kestrel::eUIClassName::UpdateBonusDialog, [](SceneObject& root) {
        // No close button is requested here, unlike the offer above, which leaves Claim as the
        // button this template adds.
        SceneObject* panel = UIKit::DialogFrame(root, "Update bonus", {560, 460});
        // The same stretch as the description above: 560 - 80 = 480 wide.
        SceneObject* line = UIKit::Rect("TextThanks", panel, {0, 0.5f}, {1, 0.5f}, {0, 80}, {-80, 90});
        UIKit::AddText(line, UIKit::Tr("Thanks for updating!"), 30, UIKit::kInk);
        Text* value = RewardValue(panel, {0, -20});
        Button* claim =
            UIKit::AddButton(panel, "ButtonClaim", UIKit::Tr("Claim"), {0, -150}, {280, 86}, "button_green");
        // The widgets exist before the component gets its handles. OnOpened skips a handle that
        // gives null, so a widget left out here would fail quietly: no amount shown, or a Claim
        // button that does nothing.
        auto* dialog = root.AddComponent<UpdateBonusDialog>();
        dialog->m_textRewardValue = Handle<Text>(value);
        dialog->m_buttonClaim = Handle<Button>(claim);
    });

    UIMgr::RegisterTemplate(Kestrel::eUIClassName::GiftUpgradeDialog, [](SceneObject& root) {
        SceneObject* panel = UIKit::DialogFrame(root, "Gift upgrade", {560, 420});
        SceneObject* line = UIKit::Rect("Content", panel, {0, 0.5f}, {1, 0.5f}, {0, 40}, {-80, 160});
        UIKit::AddText(line, UIKit::Tr("GiftUpgradeContent"), 28, UIKit::kInk);
        Button* ok =
            UIKit::AddButton(panel, "ButtonOK", UIKit::Tr("OK"), {0, -130}, {260, 84}, "button_green");
        auto* dialog = root.AddComponent<GiftUpgradeDialog>();
        // The button is the one handle this dialog gets, since its text is fixed when the template
        // is built.
        dialog->m_buttonOK = Handle<Button>(ok);
    });
}
