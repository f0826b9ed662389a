// The confirmation of an upload or a download: the cloud's and this device's coins and rank.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "online/FBRecoverConfirmDialog.h"
#include "online/OnlineTemplates.h"

using namespace engine;

namespace {
// Sets the coin numbers apart from the ranks, which use the ink colour.
constexpr Color kGold{0.8f, 0.55f, 0.05f, 1};

// One side: its caption, the coins and the rank; the two labels are handed back.
void Side(SceneObject* panel, const char* name, const char* caption, float x, Text** coins, Text** rank) {
    // The sides are 250 wide and 290 apart, at -145 and 145. That leaves a gap of 40 and takes up
    // 540 of the panel's 640.
    SceneObject* side = UIKit::Centered(name, panel, {x, -20}, {250, 200});
    UIKit::AddImage(side, "panel_dark", {1, 1, 1, 0.2f});
    UIKit::AddText(UIKit::Rect("Caption", side, {0, 1}, {1, 1}, {0, -30}, {0, 50}), UIKit::Tr(caption), 28,
                   UIKit::kInk, TextAnchor::MiddleCenter, true);
    // each number with what it counts
    *rank = UIKit::AddLabelledValue(side, "Rank", "Level", {0, 0}, 230, 30, UIKit::kInk);
    *coins = UIKit::AddLabelledValue(side, "Coins", "Coins", {0, -55}, 230, 30, kGold);
}
} // namespace

// Registers a builder that lays out the dialog with placeholder texts and stores its labels and
// buttons in the component, where OnStart finds them.
void RegisterFBRecoverConfirmDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::FBRecoverConfirmDialog, [](SceneObject& root) {
        Button* close = nullptr;
        Text* title = nullptr;
        // This title is a placeholder: OnStart replaces it according to the direction, so the
        // frame hands its label back.
        SceneObject* panel = UIKit::DialogFrame(root, "Upload to Cloud", {640, 620}, &title, &close);
        auto* dialog = root.AddComponent<FBRecoverConfirmDialog>();
        dialog->m_textTitle = Handle<Text>(title);
        // Empty for the same reason, as the hint also depends on the direction.
        Text* description = UIKit::AddText(
            UIKit::Rect("Description", panel, {0, 1}, {1, 1}, {0, -150}, {-70, 110}), "", 24, UIKit::kInk);
        dialog->m_textDescription = Handle<Text>(description);
        // Both Side calls write to these two variables, so the cloud's labels must be stored
        // before the local side is built.
        Text *coins = nullptr, *rank = nullptr;
        Side(panel, "Cloud", "Cloud", -145, &coins, &rank);
        dialog->m_textCloudCoins = Handle<Text>(coins);
        dialog->m_textCloudRank = Handle<Text>(rank);
        Side(panel, "Local", "This device", 145, &coins, &rank);
        dialog->m_textLocalCoins = Handle<Text>(coins);
        dialog->m_textLocalRank = Handle<Text>(rank);
        dialog->m_buttonConfirm = UIKit::AddButton(panel, "ButtonConfirm", UIKit::Tr("Confirm"), {0, -220},
                                                   {280, 84}, "button_green");
        dialog->m_buttonClose = Handle<Button>(close);
    });
}
