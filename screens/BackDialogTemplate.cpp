// The back menu's template: two layouts of the new-deal (or back), replay and home buttons, one
// alone and one above the big banner's area, and the close button.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "screens/BackDialog.h"
#include "table/GameTemplates.h"

using namespace engine;

namespace {

// One layout: the three buttons in a column from top, each in a group of its own.
void Layout(SceneObject* parent, BackDialog* dialog, int index, float top) {
    const char* names[3] = {"ButtonNewDeal", "ButtonReplay", "ButtonHome"};
    const char* terms[3] = {"New Deal", "Replay", "Home"};
    const char* arts[3] = {"button_green", "button_blue", "button_blue"};
    for (int i = 0; i < 3; ++i) {
        SceneObject* group =
            UIKit::Centered(std::string(names[i]) + "Group", parent, {0, top - i * 110.f}, {320, 96});
        Button* b = UIKit::AddButton(group, names[i], UIKit::Tr(terms[i]), {0, 0}, {320, 90}, arts[i]);
        if (i == 0) {
            dialog->m_buttonBacks[index] = b;
            dialog->m_textBack[index] = UIKit::ButtonLabel(b);
        } else if (i == 1) {
            dialog->m_buttonReplays[index] = b;
        } else {
            dialog->m_buttonHomes[index] = b;
        }
    }
}

} // namespace

void RegisterBackDialogTemplate() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::BackDialog, [](SceneObject& root) {
        Button* close = nullptr;
        SceneObject* panel = UIKit::DialogFrame(root, "Menu", {480, 820}, nullptr, &close);
        auto* dialog = root.AddComponent<BackDialog>();
        SceneObject* noAD = UIKit::Stretched("NoAD", panel);
        Layout(noAD, dialog, 0, 110);
        SceneObject* hasAD = UIKit::Stretched("HasAD", panel);
        Layout(hasAD, dialog, 1, 250);
        SceneObject* area = UIKit::Centered("BbannerArea", hasAD, {0, -220}, {440, 300});
        UIKit::AddImage(area, "panel_dark", {1, 1, 1, 0.3f})->raycastTarget(false);
        hasAD->SetActive(false);
        dialog->m_goNoAD = noAD;
        dialog->m_goHasAD = hasAD;
        dialog->m_goBbanerArea = area;
        dialog->m_buttonClose = close;
    });
}
