// The language dialog's template: a framed list of the languages under their group titles, with
// OK below it, and the three row templates the list makes its rows from.
#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "screens/LanguageTableCell.h"
#include "screens/LanguagesDialog.h"
#include "screens/ScreenTemplates.h"

using namespace engine;

namespace {
constexpr float kWidth = 560;
constexpr float kListWidth = 500;
// These heights serve both the row's own size and RowTemplate::height, which answers
// HeightForIndex; if the two differed, rows would overlap or leave gaps.
constexpr float kTitleHeight = 56;
constexpr float kLanguageHeight = 76;
constexpr float kSeparatorHeight = 4;
// Each name is used twice, to register the row's builder and in the dialog's RowTemplate, from
// which CellForIndex instantiates it.
constexpr const char* kGroupTitleRow = "LanguagesDialogGroupTitle";
constexpr const char* kLanguageRow = "LanguagesDialogLanguage";
constexpr const char* kSeparatorRow = "LanguagesDialogSeparator";

// A row is a top-anchored strip of the list's width, hidden until the list places it.
void RowBase(SceneObject& row, float height) {
    auto* rt = row.GetComponent<RectTransform>();
    if (!rt) rt = row.AddComponent<RectTransform>();
    // The anchors span the parent's full width, so a sizeDelta x of 0 means exactly that width,
    // while y is the height itself. With the pivot on the top edge the row hangs down from its
    // position.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->pivot({0.5f, 1});
    rt->sizeDelta({0, height});
    row.SetActive(false);
}

void RegisterRowTemplates() {
    // A title row has no button and no check mark; those handles stay empty, and Bind and Fill
    // pass over them.
    Templates::Register(kGroupTitleRow, [](SceneObject& row) {
        RowBase(row, kTitleHeight);
        auto* cell = row.AddComponent<LanguageTableCell>();
        SceneObject* text = UIKit::Stretched("TextName", &row);
        if (auto* rt = RectTransform::Of(text)) rt->offsetMin({16, 8});
        cell->m_textName =
            UIKit::AddText(text, "", 24, {0.35f, 0.38f, 0.45f, 1}, TextAnchor::LowerLeft, true);
    });
    Templates::Register(kLanguageRow, [](SceneObject& row) {
        RowBase(row, kLanguageHeight);
        auto* cell = row.AddComponent<LanguageTableCell>();
        UIKit::AddImage(&row, "panel");
        // The button sits on the row itself, so the whole strip can be tapped. The name and the
        // check mark are taken out of raycasts to leave the hits to it.
        cell->m_buttonMain = row.AddComponent<Button>();
        SceneObject* text = UIKit::Stretched("TextName", &row);
        if (auto* rt = RectTransform::Of(text)) rt->offsetMin({28, 0});
        Text* name = UIKit::AddText(text, "", 32, UIKit::kInk, TextAnchor::MiddleLeft);
        name->raycastTarget(false);
        cell->m_textName = name;
        SceneObject* check = UIKit::Rect("Checker", &row, {1, 0.5f}, {1, 0.5f}, {-44, 0}, {52, 52});
        UIKit::AddImage(check, "round", {0.2f, 0.7f, 0.35f, 1})->raycastTarget(false);
        UIKit::AddText(UIKit::Stretched("Mark", check), "\u2713", 34, UIKit::kWhite, TextAnchor::MiddleCenter,
                       true)
            ->raycastTarget(false);
        // Hidden until Fill switches it by the record's isSelected.
        check->SetActive(false);
        cell->m_goChecker = check;
    });
    Templates::Register(kSeparatorRow, [](SceneObject& row) {
        RowBase(row, kSeparatorHeight);
        // The component is added although none of its parts is set: CellForIndex rejects and
        // destroys a row without it.
        row.AddComponent<LanguageTableCell>();
        SceneObject* line = UIKit::Stretched("Line", &row);
        if (auto* rt = RectTransform::Of(line)) {
            rt->offsetMin({28, 1});
            rt->offsetMax({-28, -1});
        }
        UIKit::AddImage(line, "round", {0.8f, 0.82f, 0.86f, 1})->raycastTarget(false);
    });
}
} // namespace

void RegisterLanguagesDialogTemplate() {
    RegisterRowTemplates();
    UIMgr::RegisterTemplate(Kestrel::eUIClassName::LanguagesDialog, [](SceneObject& root) {
        Button* close = nullptr;
        SceneObject* frame = UIKit::DialogFrame(root, "Language", {kWidth, 1040}, nullptr, &close);
        SceneObject* view = UIKit::Centered("TableView", frame, {0, 40}, {kListWidth, 820});
        // The mask clips the rows to the view's rectangle while its own graphic stays undrawn.
        view->AddComponent<Mask>()->showMaskGraphic(false);
        UIKit::AddImage(view, "panel_dark", {1, 1, 1, 0});
        // The list measures its horizontal range from the content's own width.
        SceneObject* content = UIKit::Rect("Content", view, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kListWidth, 0});
        // The content starts with height 0; held by its top edge, it extends downward as it gets
        // taller.
        if (auto* rt = RectTransform::Of(content)) rt->pivot({0.5f, 1});
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->content(RectTransform::Of(content));
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        auto* table = view->AddComponent<UITableView>();
        // OnOpened reloads the table itself, once the dialog is set as its data source.
        table->reloadOnStart = false;

        auto* dialog = root.AddComponent<LanguagesDialog>();
        dialog->m_tableView = table;
        dialog->m_groupTitleTemplate = {kGroupTitleRow, kTitleHeight};
        dialog->m_languageTemplate = {kLanguageRow, kLanguageHeight};
        dialog->m_separatorTemplate = {kSeparatorRow, kSeparatorHeight};
        dialog->m_buttonOK =
            UIKit::AddButton(frame, "ButtonOK", UIKit::Tr("OK"), {0, -440}, {260, 84}, "button_green");
        dialog->m_buttonClose = close;
    });
}
