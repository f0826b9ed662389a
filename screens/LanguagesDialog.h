#pragma once
// The language dialog (57): the current language, the device's language and the others, each
// under its title; a tap marks a row, OK switches to the marked language (the game restarts in
// it) and Close, or OK without a change, closes. Opened by the settings panel's language row and,
// after a switch, once more as a launch pop-up.
#include "app/QoDialog.h"
#include "engine/ui/Widgets.h"
#include "framework/UITableView.h"
#include "screens/TaskLanguageSetting.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LanguagesDialog : public QoDialog, public UITableViewDelegate, public UITableViewDataSource {
public:
    using NoArgsCallback = std::function<void()>;
    enum class CellType { GroupTitle = 0, Language = 1, Separator = 2 };

    struct Cell {
        explicit Cell(CellType t) : type(t) {}
        virtual ~Cell() = default;
        CellType type;
    };
    struct GroupTitleCell : Cell {
        explicit GroupTitleCell(std::string n) : Cell(CellType::GroupTitle), name(std::move(n)) {}
        std::string name;
    };
    struct LanguageCell : Cell {
        LanguageCell(TaskLanguageSetting::LanguageInfo info, bool selected)
            : Cell(CellType::Language), isSelected(selected), languageInfo(std::move(info)) {}
        bool isSelected;
        TaskLanguageSetting::LanguageInfo languageInfo;
    };
    struct SeparatorCell : Cell {
        SeparatorCell() : Cell(CellType::Separator) {}
    };

    // The row templates (engine templates by name) and their heights, set by the dialog's template.
    struct RowTemplate {
        std::string name;
        float height = 0;
    };

    engine::Handle<engine::Button> m_buttonClose;
    engine::Handle<engine::Button> m_buttonOK;
    engine::Handle<UITableView> m_tableView;
    RowTemplate m_groupTitleTemplate;
    RowTemplate m_languageTemplate;
    RowTemplate m_separatorTemplate;
    std::vector<std::shared_ptr<Cell>> m_cellInfos;
    int m_lastSelectedIndex = -1;
    NoArgsCallback m_cancelCallback;
    NoArgsCallback m_langChangedCallback;

    // Opens the dialog with both callbacks (either may be empty); false when it cannot be opened.
    static bool Show(NoArgsCallback cancelCallback, NoArgsCallback langChangedCallback);
    // The row names of the kinds, also the cells' reuse identifiers.
    static const char* IdentifierOf(CellType type);

    void OnCreated() override;
    void OnOpened() override;
    void OnClosed() override;

    // The list widget's questions.
    int NumberOfCells(UITableView& table) override;
    float HeightForIndex(UITableView& table, int index) override;
    UITableViewCell* CellForIndex(UITableView& table, int index) override;
    void OnScrollChanged(engine::Vec2) override {}

    void OnCellSelected(int index);
    void onClickOK();
    void onClickClose();
    // The row selected when the dialog opened (the current language's, or -1 without one).
    int OpenedSelectedIndex() const { return m_openedSelectedIndex; }

private:
    void BuildCells();
    const RowTemplate& TemplateOf(CellType type) const;
    void ClearCallbacks();

    int m_openedSelectedIndex = -1;
};
