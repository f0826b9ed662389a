// The keep-or-erase choice after a deleted account: the coins and the level on this device, a keep
// button and an erase button.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "online/AccountSelectData.h"
#include "online/OnlineTemplates.h"

using namespace engine;

void RegisterAccountSelectDataTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::AccountSelectData, [](SceneObject& root) {
        Button* close = nullptr;
        SceneObject* panel = UIKit::DialogFrame(root, "Local data", {580, 520}, nullptr, &close);
        SceneObject* text = UIKit::Rect("Content", panel, {0, 1}, {1, 1}, {0, -150}, {-70, 90});
        UIKit::AddText(text, UIKit::Tr("KeepLocalDataContent"), 26, UIKit::kInk);

        SceneObject* level = UIKit::Centered("Level", panel, {-110, 10}, {200, 60});
        Text* levelText = UIKit::AddText(level, "Lv.1", 34, UIKit::kInk, TextAnchor::MiddleCenter, true);
        SceneObject* coins = UIKit::Centered("Coins", panel, {110, 10}, {200, 60});
        Text* coinText =
            UIKit::AddText(coins, "0", 34, {0.8f, 0.55f, 0.05f, 1}, TextAnchor::MiddleCenter, true);

        Button* keep = UIKit::AddButton(panel, "ButtonConfirm", UIKit::Tr("Keep"), {-130, -170}, {230, 84},
                                        "button_green");
        Button* erase = UIKit::AddButton(panel, "ButtonDelete", UIKit::Tr("Delete"), {130, -170}, {230, 84},
                                         "button_red");
        auto* dialog = root.AddComponent<AccountSelectData>();
        dialog->m_textCoins = Handle<Text>(coinText);
        dialog->m_textLevel = Handle<Text>(levelText);
        dialog->m_buttonConfirm = Handle<Button>(keep);
        dialog->m_buttonDelete = Handle<Button>(erase);
        dialog->m_buttonClose = Handle<Button>(close);
    });
}
