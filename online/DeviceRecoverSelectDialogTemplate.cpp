// The device-restore choice and its confirmation.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "online/DeviceRecoverSelectDialog.h"
#include "online/OnlineTemplates.h"

using namespace engine;

namespace {
// Marks the coin numbers in both dialogs, while the ranks use the kit's ink colour.
constexpr Color kGold{0.8f, 0.55f, 0.05f, 1};
} // namespace

// Registers one builder for each of the two dialogs. Both put their component on the root, where
// the Show methods look for it, and fill the handles that OnStart writes to.
void RegisterDeviceRecoverDialogTemplates() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::DeviceRecoverSelectDialog, [](SceneObject& root) {
        // No close button is requested from the frame, as the component has no handle for one; the
        // player leaves through one of the Use buttons.
        SceneObject* panel = UIKit::DialogFrame(root, "Choose your data", {640, 600});
        auto* dialog = root.AddComponent<DeviceRecoverSelectDialog>();
        // Builds one side and fills the three handles passed by reference, so both sides share a
        // layout and differ in name, caption and x.
        auto side = [&](const char* name, const char* caption, float x, Handle<Text>& coins,
                        Handle<Text>& rank, Handle<Button>& use) {
            // The sides are 260 wide and 300 apart, at -150 and 150. That leaves a gap of 40 and
            // takes up 560 of the panel's 640.
            SceneObject* s = UIKit::Centered(name, panel, {x, 30}, {260, 300});
            UIKit::AddImage(s, "panel_dark", {1, 1, 1, 0.2f});
            UIKit::AddText(UIKit::Rect("Caption", s, {0, 1}, {1, 1}, {0, -30}, {0, 50}), UIKit::Tr(caption),
                           28, UIKit::kInk, TextAnchor::MiddleCenter, true);
            // each number with what it counts
            rank = Handle<Text>(UIKit::AddLabelledValue(s, "Rank", "Level", {0, 50}, 240, 30, UIKit::kInk));
            coins = Handle<Text>(UIKit::AddLabelledValue(s, "Coins", "Coins", {0, 0}, 240, 30, kGold));
            // The object name is put together from the side's name: "Cloud" gives
            // "ButtonCloudUse".
            use = Handle<Button>(UIKit::AddButton(s, std::string("Button") + name + "Use", UIKit::Tr("Use"),
                                                  {0, -90}, {200, 76}, "button_green"));
        };
        side("Cloud", "Cloud", -150, dialog->m_textCloudCoins, dialog->m_textCloudRank,
             dialog->m_buttonCloudUse);
        side("Local", "This device", 150, dialog->m_textLocalCoins, dialog->m_textLocalRank,
             dialog->m_buttonLocalUse);
        SceneObject* yellow = UIKit::Stretched("Highlight", panel);
        UIKit::AddImage(yellow, "button_yellow", {1, 0.85f, 0.2f, 0.35f});
        // Hidden until OnStart has compared the two sides and moved it under a button.
        yellow->SetActive(false);
        dialog->m_spriteYellowButton = Handle<SceneObject>(yellow);
        // Left empty here; OnStart fills it or hides it, depending on the test switch.
        Text* info = UIKit::AddText(UIKit::Rect("TestInfo", panel, {0, 0}, {1, 0}, {0, 40}, {-60, 50}), "",
                                    22, UIKit::kInk);
        dialog->m_textTestInfo = Handle<Text>(info);
    });
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::DeviceRecoverConfirmDialog, [](SceneObject& root) {
        Button* close = nullptr;
        // The title stays as given, so nullptr is passed for its label and only the close button
        // is handed back.
        SceneObject* panel = UIKit::DialogFrame(root, "Confirm", {520, 460}, nullptr, &close);
        auto* dialog = root.AddComponent<DeviceRecoverConfirmDialog>();
        dialog->m_textRank =
            Handle<Text>(UIKit::AddLabelledValue(panel, "Rank", "Level", {0, 60}, 300, 32, UIKit::kInk));
        dialog->m_textCoins =
            Handle<Text>(UIKit::AddLabelledValue(panel, "Coins", "Coins", {0, 0}, 300, 32, kGold));
        dialog->m_buttonConfirm = UIKit::AddButton(panel, "ButtonConfirm", UIKit::Tr("Confirm"), {0, -140},
                                                   {260, 84}, "button_green");
        dialog->m_buttonClose = Handle<Button>(close);
    });
}
