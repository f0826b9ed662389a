// The in-game settings' template: a dialog frame with a scrolling list of the option rows, the bag
// and the account rows; and the draw-mode confirmation dialog.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "screens/CommitOptionDialog.h"
#include "screens/InGameSettingDialog.h"
#include "screens/ScreenTemplates.h"
#include "screens/SettingRows.h"

using namespace engine;

// Builds the dialog's objects and hands them to the component through its public handles; the
// clicks are wired later, in OnOpened. The order in which rows are created under the list is their
// order as children, so moving a line here moves the row.
void RegisterInGameSettingDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::InGameSettingDialog, [](SceneObject& root) {
        Button* close = nullptr;
        SceneObject* frame = UIKit::DialogFrame(root, "Settings", {600, 940}, nullptr, &close);
        auto* dialog = root.AddComponent<InGameSettingDialog>();
        SceneObject* list = SettingRows::ScrollList(frame, 90, 20);
        using namespace SettingRows;
        dialog->options.m_buttonDrawThree = SwitchRow(list, "RowDrawThree", "Draw 3 cards");
        dialog->options.m_buttonSound = SwitchRow(list, "RowSound", "Sound");
        dialog->options.m_buttonHaptic = SwitchRow(list, "RowHaptic", "Vibration");
        dialog->options.m_buttonHand = SwitchRow(list, "RowHand", "Right-handed");
        dialog->options.m_buttonAutoHint = SwitchRow(list, "RowAutoHint", "Auto hint");
        // The look of the table: card size, animation speed and the way into the bag.
        SceneObject* theme = UIKit::Rect("ThemeSetting", list, {0, 1}, {1, 1}, {0, 0}, {0, 0});
        // The three theme rows sit in a group of their own, so that one switch on the group shows
        // or hides them together. The group stacks them and sets their width and height.
        auto* themeLayout = theme->AddComponent<VerticalLayoutGroup>();
        themeLayout->spacing = 10;
        themeLayout->childControlHeight = true;
        themeLayout->childControlWidth = true;
        themeLayout->childForceExpandHeight = false;
        dialog->options.m_toggleCardSize = ToggleRow(theme, "RowCardSize", "Card size", {"Normal", "Large"});
        dialog->options.m_toggleAnimationSpeed =
            ToggleRow(theme, "RowAnimationSpeed", "Animation speed", {"Slow", "Normal", "Fast"});
        dialog->m_buttonBag = LinkRow(theme, "RowBag", "Themes");
        auto* themeElement = theme->AddComponent<LayoutElement>();
        // The height is worked out by hand: two toggle rows, each 64 taller than a plain row, one
        // plain row for the bag, and two gaps of 10 between the three. With a row height of 100
        // that is 328 + 100 + 20 = 448. Adding a row or changing the spacing above means changing
        // this sum too.
        themeElement->preferredHeight = 2 * (kRowHeight + 64) + kRowHeight + 2 * 10;
        dialog->m_buttonBackup = LinkRow(list, "RowBackup", "Log in and back up");
        dialog->m_buttonDeleteAccount = LinkRow(list, "RowDeleteAccount", "Delete account");
        Text* copy = nullptr;
        // LinkRow also hands back the row's text through the last argument, so that the dialog can
        // later write the account id into it.
        dialog->m_buttonCopyId = LinkRow(list, "RowCopyId", "ID", &copy);
        dialog->m_textCopyId = copy;
        // Hidden until RefreshAccountRows finds that there is an id to copy.
        dialog->m_buttonCopyId->Owner().SetActive(false);
        // The bubble hangs on the frame and not on the list, so it neither scrolls with the rows
        // nor takes up height among them. It starts hidden.
        SceneObject* bubble = UIKit::Centered("CopyBubble", frame, {0, -300}, {360, 70});
        UIKit::AddImage(bubble, "panel_dark");
        UIKit::AddText(bubble, "", 26, UIKit::kWhite, TextAnchor::MiddleCenter, true);
        bubble->SetActive(false);
        dialog->m_goCopyBubble = bubble;
        dialog->m_goContent = list;
        // OnOpened uses this handle to hide the whole block before the first win.
        dialog->m_goThemeSetting = theme;
        dialog->m_buttonClose = close;
    });
}

// Asks whether to restart the deal at once or keep playing. The component receives its three
// buttons here and holds the behaviour itself.
void RegisterCommitOptionDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::CommitOptionDialog, [](SceneObject& root) {
        Button* close = nullptr;
        SceneObject* frame = UIKit::DialogFrame(root, "Draw mode", {520, 460}, nullptr, &close);
        auto* dialog = root.AddComponent<CommitOptionDialog>();
        SceneObject* text = UIKit::Centered("Content", frame, {0, 50}, {460, 160});
        UIKit::AddText(text,
                       UIKit::Tr("The new draw mode applies from the next deal. Restart this deal now?"), 28,
                       UIKit::kInk, TextAnchor::MiddleCenter);
        // The two buttons are 220 wide with centres 120 to either side of the middle. They cover
        // -230 to -10 and 10 to 230, which leaves a gap of 20 between them and 30 to each edge of
        // the 520 wide frame.
        dialog->m_buttonDone = UIKit::AddButton(frame, "ButtonDone", UIKit::Tr("Keep playing"), {-120, -140},
                                                {220, 84}, "button_blue");
        dialog->m_buttonRestart = UIKit::AddButton(frame, "ButtonRestart", UIKit::Tr("Restart"), {120, -140},
                                                   {220, 84}, "button_green");
        dialog->m_buttonClose = close;
    });
}
