// The settings panel's template: a scrolling list under the top bar's sub menu with the option
// rows, the notification section, the name and language rows, the links and the account rows.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "screens/ScreenTemplates.h"
#include "screens/SettingPanel.h"
#include "screens/SettingRows.h"

using namespace engine;

namespace {

// The small bubble that confirms the copy of the account id.
SceneObject* CopyBubble(SceneObject* parent) {
    // Callers pass the panel's root as parent, not the list, so the bubble neither scrolls with
    // the rows nor counts in the list's height. It starts hidden and without text.
    SceneObject* bubble = UIKit::Centered("CopyBubble", parent, {0, -200}, {360, 70});
    UIKit::AddImage(bubble, "panel_dark");
    UIKit::AddText(bubble, "", 26, UIKit::kWhite, TextAnchor::MiddleCenter, true);
    bubble->SetActive(false);
    return bubble;
}

} // namespace

// Single entry point that runs the screens' register functions; the settings panel's own follows
// below.
void RegisterScreenTemplates() {
    RegisterSettingPanelTemplate();
    RegisterInGameSettingDialogTemplate();
    RegisterCommitOptionDialogTemplate();
    RegisterNameDialogTemplate();
    RegisterRateDialogTemplate();
    RegisterGuideDialogTemplate();
    RegisterFBMessengerInviteDialogTemplate();
    RegisterMoreGameTemplates();
    RegisterCrossPromotionDialogTemplate();
    RegisterLanguagesDialogTemplate();
}

void RegisterSettingPanelTemplate() {
    // The builder creates the objects and stores their handles in the SettingPanel component. It
    // has to fill them before SettingPanel::OnStart runs, since OnStart wires only the handles
    // that are set.
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::SettingPanel, [](SceneObject& root) {
        // Under the top bar, which keeps the panel's title and close button.
        UIKit::StretchRoot(root);
        if (auto* rt = RectTransform::Of(&root)) rt->offsetMax({0, -100});
        UIKit::AddImage(&root, "panel", {0.93f, 0.94f, 0.96f, 1});
        auto* panel = root.AddComponent<SettingPanel>();
        SceneObject* list = SettingRows::ScrollList(&root, 10, 0);
        using namespace SettingRows;
        // The vertical layout stacks rows in the order they are created, so moving a line here
        // moves the row on screen. The first child is also the one RecomputeContentHeight counts
        // without spacing.
        panel->options.m_buttonSound = SwitchRow(list, "RowSound", "Sound");
        panel->options.m_buttonHaptic = SwitchRow(list, "RowHaptic", "Vibration");
        panel->options.m_buttonDrawThree = SwitchRow(list, "RowDrawThree", "Draw 3 cards");
        panel->options.m_buttonHand = SwitchRow(list, "RowHand", "Right-handed");
        panel->options.m_buttonAutoHint = SwitchRow(list, "RowAutoHint", "Auto hint");
        panel->options.m_toggleCardSize = ToggleRow(list, "RowCardSize", "Card size", {"Normal", "Large"});
        // The returned toggles follow the order of the labels: index 0 is Slow, 1 is Normal and 2
        // is Fast.
        panel->options.m_toggleAnimationSpeed =
            ToggleRow(list, "RowAnimationSpeed", "Animation speed", {"Slow", "Normal", "Fast"});

        // The notification section: the master row, then reward and common under it.
        SceneObject* push = UIKit::Rect("Notification", list, {0, 1}, {1, 1}, {0, 0}, {0, 204});
        auto* pushElement = push->AddComponent<LayoutElement>();
        // The expanded height: a master row of 84, two rows of 58 and two gaps of 2 make 84 + 2 +
        // 58 + 2 + 58 = 204. It equals SettingPanel::kNotificationExpanded, which
        // RefreshNotification writes here later, so a change to a row height or to the spacing
        // must be made in both places.
        pushElement->preferredHeight = 204;
        auto* pushLayout = push->AddComponent<VerticalLayoutGroup>();
        pushLayout->spacing = 2;
        pushLayout->childControlHeight = true;
        pushLayout->childControlWidth = true;
        pushLayout->childForceExpandHeight = false;
        panel->m_buttonPushMaster = SwitchRow(push, "RowPushMaster", "Notifications");
        panel->m_buttonPushReward = SwitchRow(push, "RowPushReward", "Reward reminders");
        panel->m_buttonPushCommon = SwitchRow(push, "RowPushCommon", "Other reminders");
        // SwitchRow gives these two the standard 84; they are lowered to 58 so that the section
        // adds up to its 204.
        for (auto* b : {panel->m_buttonPushReward.Get(), panel->m_buttonPushCommon.Get()})
            if (auto* e = b->Owner().GetComponent<LayoutElement>()) e->preferredHeight = 58;
        panel->m_goNotification = push;

        // LinkRow returns the value text through a plain Text pointer, while the panel keeps
        // handles, so a local variable carries it across.
        Text* name = nullptr;
        panel->m_buttonName = LinkRow(list, "RowName", "Name", &name);
        panel->m_textName = name;
        Text* language = nullptr;
        panel->m_buttonLanguage = LinkRow(list, "RowLanguage", "Language", &language);
        panel->m_textLanguage = language;
        // Looked up by the name that SettingRows::Row gives its title object. Renaming it there
        // would leave this handle empty, and RefreshLanguage would then no longer replace the
        // title.
        if (SceneObject* title = panel->m_buttonLanguage->Owner().FindChild("Title"))
            panel->m_textLanguageTitle = title->GetComponent<Text>();
        panel->m_buttonRate = LinkRow(list, "RowRate", "Rate us");
        panel->m_buttonContact = LinkRow(list, "RowContact", "Contact us");
        panel->m_buttonStatistics = LinkRow(list, "RowStatistics", "Statistics");
        panel->m_buttonGameRule = LinkRow(list, "RowGameRule", "Game rules");
        panel->m_buttonScoreRule = LinkRow(list, "RowScoreRule", "Scoring rules");
        panel->m_buttonPrivacy = LinkRow(list, "RowPrivacy", "Privacy policy");
        panel->m_buttonFacebook = LinkRow(list, "RowFacebook", "Log in and back up");
        panel->m_buttonDeleteAccount = LinkRow(list, "RowDeleteAccount", "Delete account");
        Text* copy = nullptr;
        panel->m_buttonCopyId = LinkRow(list, "RowCopyId", "ID", &copy);
        panel->m_textCopyId = copy;
        // Hidden until RefreshAccountRows finds that the id may be shown.
        panel->m_buttonCopyId->Owner().SetActive(false);
        // RecomputeContentHeight measures the direct children of this object, so it must be the
        // list that holds the rows.
        panel->m_goContent = list;
        panel->m_goCopyBubble = CopyBubble(&root);
    });
}
