// The rule dialogs' templates: a dialog frame with the rule text, a close button and the area of
// the big banner.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "table/GameRuleDialog.h"
#include "table/GameTemplates.h"

using namespace engine;

namespace {

// The member pointer tells one builder which field receives the text: for GameRuleDialog it is
// m_textRuleContents, for ScoreRuleDialog m_textScoreContents.
template <class D> void Build(SceneObject& root, const char* title, Handle<Text> D::*content) {
    Button* close = nullptr;
    // DialogFrame hands the close button back through the last argument, and it is stored in the
    // component further down.
    SceneObject* panel = UIKit::DialogFrame(root, title, {580, 820}, nullptr, &close);
    auto* dialog = root.AddComponent<D>();
    SceneObject* body = UIKit::Rect("Contents", panel, {0, 0}, {1, 1}, {0, 40}, {-60, -280});
    // Left empty here, because OnOpened fills in the translated text.
    Text* text = UIKit::AddText(body, "", 24, UIKit::kInk, TextAnchor::UpperLeft);
    SceneObject* bbanner = UIKit::Rect("Bbanner", panel, {0, 0}, {1, 0}, {0, 100}, {-40, 160});
    dialog->*content = Handle<Text>(text);
    dialog->m_buttonClose = close;
    dialog->m_goBbanner = bbanner;
}

} // namespace

void RegisterRuleDialogTemplates() {
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::GameRuleDialog, [](SceneObject& root) {
        Build<GameRuleDialog>(root, "Rules", &GameRuleDialog::m_textRuleContents);
    });
    // Same layout as the play rules; only the component type, the title and the text field differ.
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::ScoreRuleDialog, [](SceneObject& root) {
        Build<ScoreRuleDialog>(root, "Scoring", &ScoreRuleDialog::m_textScoreContents);
    });
}
