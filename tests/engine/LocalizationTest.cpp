// The localisation service.
#include "TestSupport.h"

#include "engine/Files.h"
#include "engine/Localization.h"
#include "engine/SettingsStore.h"

#include <filesystem>
#include <fstream>

using engine::Localization;

namespace {
// The calls here are static, so the tables, the current language and the resources folder belong
// to the process and not to a test. The fixture therefore puts them into a known state on both
// sides of each test.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset does not forget a chosen language, which the second test relies on, so the store
        // is switched first.
        engine::SettingsStore::UseMemory();
        Localization::Reset();
        // One folder per test: ctest runs the tests of this file in parallel processes.
        dir = std::filesystem::path(::testing::TempDir()) /
              (std::string("loc-test-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "localization");
        engine::Files::SetResourcesDir(dir.string());
    }
    void TearDown() override {
        Localization::Reset();
        engine::Files::SetResourcesDir("");
        // The folder goes last, once the localisation state is reset and the engine no longer
        // points at it.
        std::filesystem::remove_all(dir);
    }
    // The stream is a temporary, closed at the end of the statement, so the table is complete on
    // disk before the caller's next line can read it.
    void Write(const std::string& code, const std::string& text) {
        std::ofstream(dir / "localization" / (code + ".txt")) << text;
    }
    std::filesystem::path dir;
};
} // namespace

TEST_F(LocalizationTest, DeviceLocaleMapsToASupportedLanguage) {
    struct Case {
        const char* locale;
        const char* name;
    };
    // The encoding suffix plays no part, but the region can: zh_TW and zh_CN give different
    // languages. A code with no match, such as xx, ends at English.
    for (Case c :
         {Case{"fr_FR.UTF-8", "French"}, Case{"pt_BR", "Portuguese"},
          Case{"zh_TW.UTF-8", "Chinese (Traditional)"}, Case{"zh_CN", "Chinese"}, Case{"nb_NO", "Norwegian"},
          Case{"xx_YY", "English"}, Case{"", "English"}, Case{"C", "English"}}) {
        Localization::SetDeviceLocaleForTests(c.locale);
        EXPECT_EQ(Localization::DeviceLanguage().name, c.name) << c.locale;
    }
    EXPECT_EQ(Localization::SupportedLanguages().size(), 17u);
}

TEST_F(LocalizationTest, CurrentLanguageIsRememberedAndTermsFallBackToThemselves) {
    // Three tables in three states: en is complete, fr lacks Coins, and de does not parse.
    Write("en", R"({"Play":"Play","Coins":"Coins"})");
    Write("fr", R"({"Play":"Jouer"})");
    Write("de", "not json");
    Localization::SetDeviceLocaleForTests("fr_FR");
    EXPECT_EQ(Localization::Current().name, "French");
    EXPECT_EQ(Localization::Translate("Play"), "Jouer");
    EXPECT_EQ(Localization::Translate("Coins"), "Coins") << "a missing translation shows the term";
    EXPECT_FALSE(Localization::SetCurrent("Klingon"));
    EXPECT_TRUE(Localization::SetCurrent("German"));
    // The capture must exist before Translate, as that lookup reports the broken table. SetCurrent
    // accepted German all the same.
    testsupport::LogCapture log;
    EXPECT_EQ(Localization::Translate("Play"), "Play") << "a broken table gives the terms";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad table for de"));
    // After the reset the device says French again, so German can only come from the stored
    // choice.
    Localization::Reset();
    Localization::SetDeviceLocaleForTests("fr_FR");
    EXPECT_EQ(Localization::Current().name, "German") << "the choice is remembered";
    EXPECT_EQ(Localization::Translate("Play", "French"), "Jouer");
}

TEST_F(LocalizationTest, ACountTakesTheLanguagesPluralFormWhereItsTableHasOne) {
    struct Category {
        const char* code;
        long long count;
        const char* category;
    } categories[] = {
        {"en", 1, "one"},   {"en", 0, "other"}, {"en", 2, "other"}, {"fr", 0, "one"},   {"fr", 1, "one"},
        {"fr", 2, "other"}, {"ru", 1, "one"},   {"ru", 21, "one"},  {"ru", 11, "many"}, {"ru", 2, "few"},
        {"ru", 24, "few"},  {"ru", 12, "many"}, {"ru", 5, "many"},  {"ja", 1, "other"}, {"de", 1, "one"},
    };
    // The Russian rows show why the last digit is not enough: 21 is "one" but 11 is "many", 24 is
    // "few" but 12 is "many". Zero is "one" in French and "other" in English.
    for (const Category& c : categories)
        EXPECT_EQ(Localization::PluralCategory(c.code, c.count), c.category) << c.code << " " << c.count;

    // A plural form is stored under the term, an underscore and the category, as in Won_one.
    Localization::SetTable("en", {{"Won", "you won {0} games"}, {"Won_one", "you won {0} game"}});
    Localization::SetTable("ja", {{"Won", "{0}回勝ちました"}});
    Localization::SetTable("ru", {{"Won", "партий: {0}"}, {"Won_few", "{0} партии"}});
    Localization::SetCurrent("English");
    EXPECT_EQ(Localization::TranslateCount("Won", 1), "you won {0} game");
    // 3 is "other" in English. There is no Won_other, so the plain Won entry answers. {0} stays in
    // the text: choosing the form does not fill in the number.
    EXPECT_EQ(Localization::TranslateCount("Won", 3), "you won {0} games");
    Localization::SetCurrent("Japanese");
    EXPECT_EQ(Localization::TranslateCount("Won", 1), "{0}回勝ちました") << "one form for every count";
    Localization::SetCurrent("Russian");
    EXPECT_EQ(Localization::TranslateCount("Won", 3), "{0} партии");
    EXPECT_EQ(Localization::TranslateCount("Won", 5), "партий: {0}") << "no many form: the term itself";
}
