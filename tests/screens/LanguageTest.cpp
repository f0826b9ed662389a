// The language choice: the groups of the language task, the rows and taps of the language dialog,
// and the switch from the settings panel, which restarts the game in the new language, shows the
// dialog once more as a launch pop-up and is kept for the next start.
#include "game/GameTestSupport.h"

#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/ui/UiTest.h"
#include "screens/LanguageTableCell.h"
#include "screens/LanguagesDialog.h"
#include "screens/SettingPanel.h"
#include "screens/TaskLanguageSetting.h"

#include <algorithm>

using gametest::GameTest;
using Kestrel::eUIClassName;
using Group = TaskLanguageSetting::LanguagesGroup;

namespace {

// Every test in this fixture starts with a French device, English as the saved choice and four
// wins. The helpers look the dialog and the panel up in UIMgr at each call, because a language
// switch restarts the game and pointers taken before it no longer count.
class LanguageTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Localization::SetDeviceLocaleForTests("fr_FR.UTF-8");
        // The saved language and the device locale differ on purpose: this gives the task both a
        // Current and a System group. A test that wants another device locale sets it before
        // LoadGameScene.
        engine::SettingsStore::Get().SetString("Localization_Language", "English");
        Storage().totalWinCount(4);
    }
    void TearDown() override {
        // The language is held behind static functions, so without this a choice made by one test
        // could still be current in the next.
        engine::Localization::Reset();
        GameTest::TearDown();
    }
    bool Tap(const std::string& nameOrText) {
        if (!engine::UiTest::TapButton(nameOrText)) return false;
        // Three frames let the click handlers run, so that a test may check their effect right
        // after Tap returns.
        Frames(3);
        return true;
    }
    LanguagesDialog* Dialog() {
        engine::SceneObject* o = UIMgr::Current()->GetOpenedDialogByName(eUIClassName::LanguagesDialog);
        return o ? o->GetComponent<LanguagesDialog>() : nullptr;
    }
    // The rows as the dialog keeps them: a title's text, a language's shown name ("*" when marked),
    // "-" for a separator.
    static std::vector<std::string> Rows(const LanguagesDialog& d) {
        // The separator is recognised by its type field, the other two kinds by their class. Each
        // kind adds one string, so an index here is also an index into m_cellInfos: a title, a
        // marked English and a separator give the title's text, "English*" and "-".
        std::vector<std::string> rows;
        for (const auto& cell : d.m_cellInfos) {
            if (auto* t = dynamic_cast<LanguagesDialog::GroupTitleCell*>(cell.get())) rows.push_back(t->name);
            if (auto* l = dynamic_cast<LanguagesDialog::LanguageCell*>(cell.get()))
                rows.push_back(l->languageInfo.languageRealName + (l->isSelected ? "*" : ""));
            if (cell->type == LanguagesDialog::CellType::Separator) rows.push_back("-");
        }
        return rows;
    }
    void OpenSettings() {
        // A failed ASSERT leaves this helper alone; the failure is recorded, but the calling test
        // runs on.
        ASSERT_TRUE(Tap("ButtonSetting"));
        Frames(30);
        ASSERT_NE(UIMgr::Current()->GetOpenedUIPanelByName(eUIClassName::SettingPanel), nullptr);
    }
    SettingPanel* Settings() {
        engine::SceneObject* o = UIMgr::Current()->GetOpenedUIPanelByName(eUIClassName::SettingPanel);
        return o ? o->GetComponent<SettingPanel>() : nullptr;
    }
};

} // namespace

TEST(LanguageNames, SeventeenOfferedLanguagesEachInItsOwnLanguageAndAllKnownToTheService) {
    const auto& names = TaskLanguageSetting::kLangNamesDic();
    ASSERT_EQ(names.size(), 17u);
    EXPECT_EQ(names[5].second, "P\u0443\u0441\u0441\u043a\u0438\u0439");
    // front() compares a single byte. The Cyrillic letter that looks the same takes two bytes in
    // UTF-8, so replacing the Latin one in the table breaks this check and the one before it.
    EXPECT_EQ(names[5].second.front(), 'P') << "the Latin capital P";
    EXPECT_EQ(names[11].second, "Ti\u1ebfng vi\u1ec7t");
    EXPECT_EQ(names[15].first, "Chinese (Traditional)");
    EXPECT_EQ(names[15].second, "\u7e41\u9ad4\u4e2d\u6587");
    for (const auto& [name, shown] : names)
        EXPECT_TRUE(engine::Localization::FindByName(name)) << name;
    // All names were found above; with equal sizes as well, and no name listed twice, neither list
    // holds a language that the other lacks.
    EXPECT_EQ(engine::Localization::SupportedLanguages().size(), names.size());
}

TEST_F(LanguageTest, EnglishOnAFrenchDeviceGroupsCurrentDeviceAndTheFifteenOthers) {
    LoadGameScene();
    Frames(70);
    TaskLanguageSetting* task = TaskLanguageSetting::S();
    ASSERT_NE(task, nullptr);
    const auto& groups = task->GetLanguagesInfo();
    ASSERT_EQ(groups.at(Group::Current).size(), 1u);
    EXPECT_EQ(groups.at(Group::Current)[0].languageEnName, "English");
    ASSERT_EQ(groups.at(Group::System).size(), 1u);
    EXPECT_EQ(groups.at(Group::System)[0].languageRealName, "Fran\u00e7ais");
    // Seventeen offered languages less English and French leave fifteen, so a language sits in one
    // group and is not repeated under Other.
    EXPECT_EQ(groups.at(Group::Other).size(), 15u);
    EXPECT_EQ(groups.at(Group::Other)[0].languageEnName, "Spanish") << "in the service's order";
    // The text comes in the device's language although the game itself runs in English.
    EXPECT_EQ(task->GetTranslationOfSystemLanguage("Language"), "Langue");
    EXPECT_FALSE(task->GetLanguageInfoOfLanguageEnName("Klingon", false));

    ASSERT_TRUE(LanguagesDialog::Show(nullptr, nullptr));
    Frames(5);
    LanguagesDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> rows = Rows(*dialog);
    // Two titles with one language each make 4, the third title 1, then 15 languages with 14
    // separators between them: 34 rows. No separator stands before the first language or after the
    // last.
    ASSERT_EQ(rows.size(), 4u + 1 + 15 + 14);
    EXPECT_EQ(rows[0], engine::Localization::Translate("LanguageLabel1"));
    EXPECT_EQ(rows[1], "English*");
    EXPECT_EQ(rows[2], engine::Localization::Translate("LanguageLabel2"));
    EXPECT_EQ(rows[3], "Fran\u00e7ais");
    EXPECT_EQ(rows[4], engine::Localization::Translate("LanguageLabel3"));
    EXPECT_EQ(rows[5], "Espa\u00f1ol");
    EXPECT_EQ(rows[6], "-");
    EXPECT_EQ(rows.back(), "T\u00fcrk\u00e7e");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "-"), 14);
    // The index counts title rows too, so English, the first language, is at 1 and not at 0.
    EXPECT_EQ(dialog->m_lastSelectedIndex, 1);
    EXPECT_TRUE(engine::UiTest::HasText("English")) << engine::UiTest::Dump();

    // The marked row again: nothing changes.
    dialog->OnCellSelected(1);
    EXPECT_EQ(Rows(*dialog)[1], "English*");
    // Another language, then back to the current one: OK closes without a switch.
    dialog->OnCellSelected(5);
    EXPECT_EQ(Rows(*dialog)[5], "Espa\u00f1ol*");
    EXPECT_EQ(Rows(*dialog)[1], "English");
    dialog->OnCellSelected(1);
    EXPECT_EQ(dialog->m_lastSelectedIndex, 1);
    dialog->OnCellSelected(0);
    EXPECT_EQ(dialog->m_lastSelectedIndex, 1) << "a title row is not a choice";
    ASSERT_TRUE(Tap("ButtonOK"));
    Frames(5);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(engine::Localization::Current().name, "English");
    // Confirming the row that was marked at opening must not set the launch flag either, since no
    // restart follows.
    EXPECT_FALSE(task->m_bShowApplaunch);
}

TEST_F(LanguageTest, CurrentLanguageEqualToTheDeviceLanguageHasNoDeviceGroup) {
    engine::Localization::SetDeviceLocaleForTests("en_GB.UTF-8");
    LoadGameScene();
    Frames(70);
    TaskLanguageSetting* task = TaskLanguageSetting::S();
    ASSERT_NE(task, nullptr);
    // GetLanguagesInfo works from this kept map. Clearing it makes the next call build the groups
    // afresh from the present locale.
    task->m_LanguagesInfo.reset();
    EXPECT_EQ(task->GetLanguagesInfo().count(Group::System), 0u);
    EXPECT_EQ(task->GetLanguagesInfo().at(Group::Other).size(), 16u);
    EXPECT_EQ(task->GetTranslationOfSystemLanguage("Language"), "Language");
    ASSERT_TRUE(LanguagesDialog::Show(nullptr, nullptr));
    Frames(5);
    ASSERT_NE(Dialog(), nullptr);
    std::vector<std::string> rows = Rows(*Dialog());
    // This adds up to 34, the same total as with a separate device group, so the size alone cannot
    // tell the two layouts apart. The count of the second title below does.
    EXPECT_EQ(rows.size(), 2u + 1 + 16 + 15);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), engine::Localization::Translate("LanguageLabel2")), 0);
    ASSERT_TRUE(Tap("ButtonClose"));
    Frames(5);
}

TEST_F(LanguageTest, WithoutACurrentRowOkComparesWithTheRowSelectedWhenTheDialogOpened) {
    LoadGameScene();
    Frames(70);
    TaskLanguageSetting* task = TaskLanguageSetting::S();
    ASSERT_NE(task, nullptr);
    // A current language the dialog does not offer: the device's language leads the list.
    task->m_LanguagesInfo = TaskLanguageSetting::GroupMap{
        {Group::System, {{"French", "Fran\u00e7ais"}}},
        {Group::Other, {{"German", "Deutsch"}, {"Italian", "Italiana"}}},
    };
    int cancelled = 0, changed = 0;
    ASSERT_TRUE(LanguagesDialog::Show([&] { ++cancelled; }, [&] { ++changed; }));
    Frames(5);
    LanguagesDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // With no Current group no row is marked, and -1 stands for that both in the running selection
    // and in the one remembered from opening.
    EXPECT_EQ(dialog->m_lastSelectedIndex, -1);
    EXPECT_EQ(dialog->OpenedSelectedIndex(), -1);
    EXPECT_EQ(Rows(*dialog)[1], "Fran\u00e7ais") << "row 1 is the device's language, not marked";
    // The player marks the device's language, row 1, and confirms: that is a change.
    dialog->OnCellSelected(1);
    // OK compares row 1 with the remembered -1 and finds a change. Taking row 1 for the current
    // language, as it is in the usual layout, would close the dialog without switching.
    ASSERT_TRUE(Tap("ButtonOK"));
    Frames(40);
    EXPECT_EQ(engine::Localization::Current().name, "French");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(LanguageTest, ASwitchInTheSettingsRestartsInTheNewLanguageShowsTheDialogAgainAndIsKept) {
    LoadGameScene();
    Frames(70);
    OpenSettings();
    SettingPanel* panel = Settings();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_textLanguageTitle->text(), "Langue") << "the row's title is in the device's language";
    EXPECT_EQ(panel->m_textLanguage->text(), "English");
    ASSERT_TRUE(Tap("RowLanguage"));
    Frames(10);
    LanguagesDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // The row is searched by its English name because titles and separators shift the indices. A
    // result of -1 means not found, and the check for more than 0 also rules out the title in row
    // 0.
    int german = -1;
    for (size_t i = 0; i < dialog->m_cellInfos.size(); ++i)
        if (auto* l = dynamic_cast<LanguagesDialog::LanguageCell*>(dialog->m_cellInfos[i].get()))
            if (l->languageInfo.languageEnName == "German") german = static_cast<int>(i);
    ASSERT_GT(german, 0);
    // The row is brought into view first, so that the tap by its text can find it.
    dialog->m_tableView->ScrollToIndex(german);
    Frames(3);
    ASSERT_TRUE(Tap("Deutsch"));
    EXPECT_EQ(dialog->m_lastSelectedIndex, german);
    ASSERT_TRUE(Tap("ButtonOK"));
    // The restart runs within these frames. The old dialog and panel pointers must not be used
    // after it, which is why the dialog is fetched again below.
    Frames(120);

    // The game scene came back in German, and the dialog once more as a launch pop-up.
    EXPECT_EQ(engine::Localization::Current().name, "German");
    EXPECT_EQ(engine::SettingsStore::Get().GetString("Localization_Language"), "German");
    dialog = Dialog();
    ASSERT_NE(dialog, nullptr) << "the launch pop-up after the switch";
    EXPECT_EQ(Rows(*dialog)[1], "Deutsch*");
    EXPECT_TRUE(engine::UiTest::HasText(engine::Localization::Translate("LanguageLabel1")));
    // The pop-up has to go before the settings can be opened from the scene behind it.
    ASSERT_TRUE(Tap("ButtonClose"));
    Frames(10);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(engine::UiTest::HasText("Spielen")) << engine::UiTest::Dump();
    OpenSettings();
    EXPECT_EQ(Settings()->m_textLanguage->text(), "Deutsch");
    EXPECT_TRUE(engine::UiTest::HasText("Einstellungen"));

    // The next start reads the choice back.
    engine::Localization::Reset();
    // The device is set to French again, so German can come from the saved setting alone and not
    // from the locale.
    engine::Localization::SetDeviceLocaleForTests("fr_FR.UTF-8");
    EXPECT_EQ(engine::Localization::Current().name, "German");
}
