// Every screen of the game, opened as the game opens it, at three screen sizes and in every
// language, checked as a person would look at it: no cut or overflowing text, no word broken
// inside itself, no tag, term key or doubled space shown, no button off the screen, under
// something else or without a mark, no text under a picture, no picture larger than its tile.
#include "ScreenRules.h"
#include "app/ShellTestSupport.h"

#include "app/ScreenTour.h"
#include "engine/FontFile.h"
#include "engine/Localization.h"
#include "framework/Utils.h"
#include "native/DesktopSdk.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

struct Size {
    int width, height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
const Size kSizes[] = {{540, 960}, {1080, 2340}, {1536, 2048}};

struct Case {
    Size size;
    engine::Language language;
};

std::vector<Case> Matrix() {
    std::vector<Case> cases;
    for (const Size& size : kSizes)
        for (const engine::Language& language : engine::Localization::SupportedLanguages())
            cases.push_back({size, language});
    return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string code = info.param.language.code;
    std::replace(code.begin(), code.end(), '-', '_');
    return info.param.size.Name() + "_" + code;
}

class ScreenCheck : public shelltest::ShellTest, public testing::WithParamInterface<Case> {
protected:
    void TearDown() override {
        ScreenTour::SetVisitor(nullptr);
        ScreenTour::CloseAll();
        Frames(30, 0.05);
        ShellTest::TearDown();
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
    }
    std::string dataDir;

    // Boots the tour's scene as the program does and visits every stop; the faults found, one
    // line each, naming the stop, the size, the language and the element.
    std::vector<std::string> Tour(const Size& size, const engine::Language& language) {
        engine::Screen::SetSize(size.width, size.height);
        engine::Localization::SetCurrent(language.name);
        engine::FontFiles::Install();
        engine::Files::SetStreamingAssetsDir(std::string(SOLITAIRE_BINARY_DIR_PATH) + "/streaming-assets");
        // The desktop stand-in of the native SDK answers, as in the program.
        dataDir = (std::filesystem::temp_directory_path() /
                   ("solitaire-screens-" + std::to_string(::getpid()) + "-" + size.Name() + language.code))
                      .string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Files::SetDataDir(dataDir);
        desktop::DesktopSdk::Install(dataDir);
        Boot::ConnectArt();
        Boot::RegisterContent();
        std::vector<std::string> faults;
        const std::string where = size.Name() + " " + language.code;
        ScreenTour::Options options;
        options.settleSeconds = 1.0;
        options.closeSeconds = 0.3;
        options.quitWhenDone = false;
        if (const char* only = std::getenv("TOUR_ONLY")) // a few stops, while mending a screen
            for (const std::string& name : Utils::Split(only, ','))
                options.only.push_back(name);
        ScreenTour::SetOptions(options);
        ScreenTour::SetVisitor(
            [&](const ScreenTour::Stop& stop, const std::vector<engine::SceneObject*>& roots) {
                if (stop.roots && (roots.empty() || roots.front()->Name() == "Canvas")) {
                    faults.push_back(stop.name + " " + where + ": the screen did not open");
                    return;
                }
                if (std::getenv("TOUR_DUMP")) // what the stop shows, while mending a screen
                    std::printf("%s\n%s\n", stop.name.c_str(), engine::UiTest::Dump().c_str());
                screencheck::Scope scope;
                scope.roots = roots;
                scope.termKeys = &screencheck::EnglishTermKeys();
                for (const screencheck::Finding& f : screencheck::CheckScreen(scope))
                    faults.push_back(stop.name + " " + where + " " + f.path + ": " + f.rule + " " + f.detail);
                // A term the screen asked for that the language's table lacks shows in English.
                for (const auto& [code, term] : engine::Localization::MissingTerms())
                    if (code == language.code)
                        faults.push_back(stop.name + " " + where + ": untranslated term \"" + term + "\"");
                engine::Localization::ClearMissingTerms();
            });
        engine::Localization::ClearMissingTerms();
        World().LoadScene(ScreenTour::kSceneName);
        for (int i = 0; i < 40000 && !ScreenTour::Finished(); ++i)
            Frame(0.05);
        EXPECT_TRUE(ScreenTour::Finished()) << "the tour stopped before its last screen";
        return faults;
    }
};

std::string Lines(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines)
        out << "  " << line << "\n";
    return out.str();
}

} // namespace

TEST_P(ScreenCheck, NoScreenShowsAFault) {
    const std::vector<std::string> faults = Tour(GetParam().size, GetParam().language);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << Lines(faults);
}

INSTANTIATE_TEST_SUITE_P(EverySizeAndLanguage, ScreenCheck, testing::ValuesIn(Matrix()), CaseName);

TEST(ScreenTour, EveryRegisteredScreenHasAStop) {
    testsupport::LogCapture log;
    engine::SettingsStore::UseMemory();
    RegisterShellContent();
    std::vector<std::string> missing;
    for (Kestrel::eUIClassName name : ScreenTour::UnvisitedScreens())
        missing.push_back(Kestrel::UIClassNameOf(name));
    EXPECT_TRUE(missing.empty()) << Lines(missing);
    std::set<std::string> names;
    for (const ScreenTour::Stop& stop : ScreenTour::Stops())
        EXPECT_TRUE(names.insert(stop.name).second) << "two stops named " << stop.name;
}
