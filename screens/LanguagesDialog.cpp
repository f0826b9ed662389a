/*
 * Turns the language task's groups into a flat vector of cell records and serves them to a table
 * view as reusable rows. OnCreated builds the records, and OnOpened connects the table, which asks
 * for count, heights and cells by index. The selection lives in the records and in
 * m_lastSelectedIndex, so a tap changes those and reloads the table. OK applies a changed
 * selection and asks for a restart; otherwise the cancel callback is moved out and cleared before
 * it is called, so that it runs once.
 */
#include "screens/LanguagesDialog.h"

#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/EventSystem.h"
#include "framework/SFXMgr.h"
#include "screens/LanguageTableCell.h"

using Kestrel::eUIClassName;

bool LanguagesDialog::Show(NoArgsCallback cancelCallback, NoArgsCallback langChangedCallback) {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return false;
    engine::SceneObject* o = ui->OpenUIDialog(eUIClassName::LanguagesDialog);
    auto* dialog = o ? o->GetComponent<LanguagesDialog>() : nullptr;
    if (!dialog) return false;
    dialog->m_cancelCallback = std::move(cancelCallback);
    dialog->m_langChangedCallback = std::move(langChangedCallback);
    return true;
}

const char* LanguagesDialog::IdentifierOf(CellType type) {
    switch (type) {
    case CellType::GroupTitle:
        return "GroupTitle";
    case CellType::Language:
        return "Language";
    case CellType::Separator:
        return "Separator";
    }
    return "";
}

const LanguagesDialog::RowTemplate& LanguagesDialog::TemplateOf(CellType type) const {
    switch (type) {
    case CellType::GroupTitle:
        return m_groupTitleTemplate;
    case CellType::Language:
        return m_languageTemplate;
    case CellType::Separator:
        break;
    }
    return m_separatorTemplate;
}

// With one language in Current, one in System and two in Other the rows are: 0 title, 1 current, 2
// title, 3 system, 4 title, 5 first other, 6 separator, 7 second other. Without a task the list
// stays empty and the selection is -1.
void LanguagesDialog::BuildCells() {
    using Group = TaskLanguageSetting::LanguagesGroup;
    m_cellInfos.clear();
    m_lastSelectedIndex = -1;
    TaskLanguageSetting* task = TaskLanguageSetting::S();
    if (!task) {
        engine::Log::Error("language", "no language task: the language list is empty");
        return;
    }
    const auto& groups = task->GetLanguagesInfo();
    // An absent group and an empty one both give null, so front() below has an element to return
    // and no title appears without a language under it.
    auto group = [&](Group g) -> const std::vector<TaskLanguageSetting::LanguageInfo>* {
        auto it = groups.find(g);
        return it == groups.end() || it->second.empty() ? nullptr : &it->second;
    };
    if (auto* current = group(Group::Current)) {
        m_cellInfos.push_back(
            std::make_shared<GroupTitleCell>(engine::Localization::Translate("LanguageLabel1")));
        m_cellInfos.push_back(std::make_shared<LanguageCell>(current->front(), true));
        // The Current group comes first into a cleared vector, so its title is row 0 and its
        // language row 1; a row put before them would need this number changed.
        m_lastSelectedIndex = 1;
    }
    if (auto* system = group(Group::System)) {
        m_cellInfos.push_back(
            std::make_shared<GroupTitleCell>(engine::Localization::Translate("LanguageLabel2")));
        m_cellInfos.push_back(std::make_shared<LanguageCell>(system->front(), false));
    }
    if (auto* others = group(Group::Other)) {
        m_cellInfos.push_back(
            std::make_shared<GroupTitleCell>(engine::Localization::Translate("LanguageLabel3")));
        for (size_t i = 0; i < others->size(); ++i) {
            if (i > 0) m_cellInfos.push_back(std::make_shared<SeparatorCell>());
            m_cellInfos.push_back(std::make_shared<LanguageCell>((*others)[i], false));
        }
    }
    // OK compares with the row marked now, whatever its position in the list.
    m_openedSelectedIndex = m_lastSelectedIndex;
}

void LanguagesDialog::OnCreated() {
    QoDialog::OnCreated();
    BuildCells();
}

void LanguagesDialog::OnOpened() {
    QoDialog::OnOpened();
    if (engine::Button* b = m_buttonOK.Get()) b->onClick.Set(this, [this] { onClickOK(); });
    if (engine::Button* b = m_buttonClose.Get()) b->onClick.Set(this, [this] { onClickClose(); });
    if (UITableView* table = m_tableView.Get()) {
        // Both pointers are set before ReloadData, since the dialog is what answers the table's
        // questions about its rows.
        table->Delegate = this;
        table->Datasource = this;
        table->ReloadData();
    }
}

void LanguagesDialog::OnClosed() {
    // Gone without a choice (the back key, a restart of the scene): the pop-up is over.
    NoArgsCallback cancel = std::move(m_cancelCallback);
    // A moved-from std::function has an unspecified value, so the members are set to null
    // explicitly. After OK or Close they are already null, and cancel is empty here.
    ClearCallbacks();
    if (UITableView* table = m_tableView.Get()) {
        table->Delegate = nullptr;
        table->Datasource = nullptr;
    }
    QoDialog::OnClosed();
    if (cancel) cancel();
}

void LanguagesDialog::ClearCallbacks() {
    m_cancelCallback = nullptr;
    m_langChangedCallback = nullptr;
}

int LanguagesDialog::NumberOfCells(UITableView&) {
    return static_cast<int>(m_cellInfos.size());
}

float LanguagesDialog::HeightForIndex(UITableView&, int index) {
    if (index < 0 || index >= static_cast<int>(m_cellInfos.size())) return 0;
    return TemplateOf(m_cellInfos[index]->type).height;
}

UITableViewCell* LanguagesDialog::CellForIndex(UITableView& table, int index) {
    if (index < 0 || index >= static_cast<int>(m_cellInfos.size())) return nullptr;
    const Cell& info = *m_cellInfos[index];
    const std::string identifier = IdentifierOf(info.type);
    // A reused cell keeps its button binding and only gets new content. Fill gives it the index of
    // the row it now shows, which is why the callback takes the row as an argument instead of
    // capturing it.
    auto* cell = dynamic_cast<LanguageTableCell*>(table.DequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        engine::SceneObject* parent = table.content() ? &table.content()->Owner() : nullptr;
        engine::SceneObject* o = engine::Templates::Instantiate(TemplateOf(info.type).name, parent);
        cell = o ? o->GetComponent<LanguageTableCell>() : nullptr;
        if (!cell) {
            engine::Log::Error("language", "no row template for " + identifier);
            if (o) engine::SceneObject::Destroy(o);
            return nullptr;
        }
        // The row templates are built inactive, so a new copy has to be switched on.
        o->SetActive(true);
        cell->identifier = identifier;
        cell->Bind([this](int row) { OnCellSelected(row); });
    }
    // The record's constructor fixes its type, and the static_casts rely on that. A new kind needs
    // a case here and in IdentifierOf and TemplateOf.
    switch (info.type) {
    case CellType::GroupTitle:
        cell->Fill(index, static_cast<const GroupTitleCell&>(info).name, false);
        break;
    case CellType::Language: {
        const auto& language = static_cast<const LanguageCell&>(info);
        cell->Fill(index, language.languageInfo.languageRealName, language.isSelected);
        break;
    }
    case CellType::Separator:
        cell->Fill(index, std::string(), false);
        break;
    }
    return cell;
}

// Moving the mark from row 1 to row 5 clears isSelected in record 1, sets it in record 5 and
// reloads, so the cells are filled again from the records. A tap on the selected row, a title or a
// separator changes nothing and plays no sound.
void LanguagesDialog::OnCellSelected(int index) {
    if (index == m_lastSelectedIndex) return;
    if (index < 0 || index >= static_cast<int>(m_cellInfos.size())) return;
    auto* tapped = dynamic_cast<LanguageCell*>(m_cellInfos[index].get());
    if (!tapped) return;
    SFXMgr::S()->Basic(BasicSound::Tap);
    if (m_lastSelectedIndex >= 0 && m_lastSelectedIndex < static_cast<int>(m_cellInfos.size()))
        if (auto* previous = dynamic_cast<LanguageCell*>(m_cellInfos[m_lastSelectedIndex].get()))
            previous->isSelected = false;
    tapped->isSelected = true;
    m_lastSelectedIndex = index;
    if (UITableView* table = m_tableView.Get()) table->ReloadData();
}

void LanguagesDialog::onClickOK() {
    LanguageCell* chosen = nullptr;
    // Only a selection that differs from the opening one counts: going from 1 to 5 and back to 1
    // leaves both indices equal, and OK then acts as Close, cancel callback included. Without a
    // current language the opening index is -1, so a marked row is a change.
    if (m_lastSelectedIndex != m_openedSelectedIndex && m_lastSelectedIndex >= 0 &&
        m_lastSelectedIndex < static_cast<int>(m_cellInfos.size()))
        chosen = dynamic_cast<LanguageCell*>(m_cellInfos[m_lastSelectedIndex].get());
    if (!chosen) {
        onClickClose();
        return;
    }
    SFXMgr::S()->Basic(BasicSound::Tap);
    if (TaskLanguageSetting* task = TaskLanguageSetting::S()) task->SetLanguage(chosen->languageInfo);
    NoArgsCallback changed = std::move(m_langChangedCallback);
    // This drops the cancel callback too, so a later OnClosed does not report a cancel after a
    // switch.
    ClearCallbacks();
    if (changed) changed();
    // The restart replaces the dialog with the game scene in the new language.
    Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RestartApp);
}

void LanguagesDialog::onClickClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    NoArgsCallback cancel = std::move(m_cancelCallback);
    // Cleared before CloseUIDialog, so that OnClosed cannot run the cancel callback a second time.
    ClearCallbacks();
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::LanguagesDialog);
    if (cancel) cancel();
}
