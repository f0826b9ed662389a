// The keep-or-erase choice after a deleted account: the coins and the level on this device, a keep
// button and an erase button.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "online/AccountSelectData.h"
#include "online/OnlineTemplates.h"

using namespace engine;

// Registers the builder that OpenUIDialog needs for this class name. The values are left for
// AccountSelectData::Show to write, since the builder knows nothing of the player's data.
void RegisterAccountSelectDataTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::AccountSelectData, [](SceneObject& root) {
        Button* close = nullptr;
        SceneObject* panel = UIKit::DialogFrame(root, "Local data", {580, 520}, nullptr, &close);
        SceneObject* text = UIKit::Rect("Content", panel, {0, 1}, {1, 1}, {0, -150}, {-70, 90});
        UIKit::AddText(text, UIKit::Tr("KeepLocalDataContent"), 26, UIKit::kInk);

        // each number with what it counts
        Text* levelText = UIKit::AddLabelledValue(panel, "Level", "Level", {-130, 10}, 250, 32, UIKit::kInk);
        // AddLabelledValue returns the text that receives the number, and Show overwrites exactly
        // that text.
        Text* coinText =
            UIKit::AddLabelledValue(panel, "Coins", "Coins", {130, 10}, 250, 32, {0.8f, 0.55f, 0.05f, 1});

        // The two buttons share a width of 230 and sit 260 apart, at x -130 and 130, which leaves
        // a gap of 30. Widening either by more than that makes them overlap.
        Button* keep = UIKit::AddButton(panel, "ButtonConfirm", UIKit::Tr("Keep"), {-130, -170}, {230, 84},
                                        "button_green");
        Button* erase = UIKit::AddButton(panel, "ButtonDelete", UIKit::Tr("Delete"), {130, -170}, {230, 84},
                                         "button_red");
        // A swapped handle here would compile without complaint, yet keep and erase would trade
        // places, because OnStart ties the answer to the handle and not to the button's label.
        auto* dialog = root.AddComponent<AccountSelectData>();
        dialog->m_textCoins = Handle<Text>(coinText);
        dialog->m_textLevel = Handle<Text>(levelText);
        dialog->m_buttonConfirm = Handle<Button>(keep);
        dialog->m_buttonDelete = Handle<Button>(erase);
        dialog->m_buttonClose = Handle<Button>(close);
    });
}
