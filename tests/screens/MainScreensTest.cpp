// More games, the messenger invite and the button guides, played through scene "game" as the
// program builds it, and the rules behind them (the icon folder, the guide table).
#include "game/GameTestSupport.h"

#include "app/QoGameConfig.h"
#include "app/UIMgr.h"
#include "engine/Files.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"
#include "meta/DailySignDialog.h"
#include "meta/TaskFBInvite.h"
#include "meta/TaskRate.h"
#include "native/MvCB.h"
#include "screens/BottomPanel.h"
#include "screens/CrossPromotionDialog.h"
#include "screens/GuideDialog.h"
#include "screens/GuideMgr.h"
#include "screens/MoreGameCell.h"
#include "screens/MoreGamePanel.h"
#include "screens/RateDialog.h"
#include "screens/TopPanel.h"
#include "screens/UIFBMessengerInviteDialog.h"
#include "table/GameUi.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

using gametest::GameTest;
using Kestrel::eUIClassName;

namespace {

// The header of a PNG of that size (all the texture reader needs).
std::string PngHeader(int w, int h) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // Appends a number with its highest byte first, as PNG stores it: 64 becomes the bytes 0, 0,
    // 0, 64.
    auto u32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            png.push_back(static_cast<char>((v >> s) & 0xff));
    };
    // The chunk length counts the data only: four bytes of width, four of height and the five that
    // follow them.
    u32(13);
    png += "IHDR";
    u32(static_cast<uint32_t>(w));
    u32(static_cast<uint32_t>(h));
    // The length must be given, because the bytes include zeros and a string built from the bare
    // literal would end at the first of them.
    png += std::string("\x08\x06\x00\x00\x00", 5);
    // The checksum is left at zero instead of being computed, so the result suits a reader that
    // does not verify it.
    u32(0);
    return png;
}

// Each test gets a data folder of its own, named after the process so that test programs running
// side by side do not share it. The Java side is played by the bridge: tests set its answers
// before the game asks, deliver its messages by hand and read back the calls the game made.
class MainScreensTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RemoteDefaults();
        // Kept before the folder is switched, so that TearDown can put it back for tests that use
        // another fixture.
        oldDataDir = engine::Files::DataDir();
        dataDir = (std::filesystem::temp_directory_path() /
                   ("solitaire-main-screens-" + std::to_string(::getpid())))
                      .string();
        // Clears what an interrupted run with the same process number may have left behind.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir + "/crosspromotion");
        engine::Files::SetDataDir(dataDir);
    }
    void TearDown() override {
        // The game goes down first, while its data folder is still set and present; removing the
        // folder earlier would pull the files from under it.
        GameTest::TearDown();
        engine::Files::SetDataDir(oldDataDir);
        std::filesystem::remove_all(dataDir);
    }
    bool Tap(const std::string& nameOrText) {
        if (!engine::UiTest::TapButton(nameOrText)) return false;
        Frames(3);
        return true;
    }
    // Taps that very control (several share a name).
    bool TapControl(engine::Button* button) {
        // The button is matched by its owner object in a fresh snapshot, and the tap then goes to
        // the centre of its rectangle on screen. The result is false when the button is not drawn
        // or cannot be pressed just now.
        engine::DrawList list = engine::UiTest::Snapshot();
        for (const auto& c : list.controls)
            if (c.object.Get() == &button->Owner() && c.interactable) {
                engine::UiTest::TapAt(engine::UiTest::Centre(c.rect));
                Frames(3);
                return true;
            }
        return false;
    }
    UIMgr& Ui() { return *UIMgr::Current(); }
    // Gives null both when no such dialog is open and when it lacks the component asked for, so
    // tests also use it to check that a dialog has closed.
    template <class T> T* Dialog(eUIClassName name) {
        engine::SceneObject* o = Ui().GetOpenedDialogByName(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Counts 60 frames to the second, drops any fraction and adds one frame so that a limit is
    // passed and not just reached: 1.5 seconds become 91 frames.
    void Wait(double seconds) { Frames(static_cast<int>(seconds * 60) + 1); }
    // The native list of three games: a good icon, an icon path that leaves the cache, no icon.
    void OfferThreeGames() {
        {
            // The inner block closes the stream, so the picture is written out completely before
            // the game opens it.
            std::ofstream icon(dataDir + "/crosspromotion/heron.png", std::ios::binary);
            icon << PngHeader(64, 64);
        }
        nlohmann::json list =
            nlohmann::json::array({{{"package", "com.example.heron"},
                                    {"name", "Heronvale"},
                                    {"c_native_img_url", dataDir + "/crosspromotion/heron.png"}},
                                   {{"package", "com.example.sneaky"},
                                    {"name", "Sneaky"},
                                    {"c_native_img_url", dataDir + "/crosspromotion/../secret.png"}},
                                   {{"package", "com.example.plain"}, {"name", "Plain"}}});
        {
            // The file outside the cache really exists and has a valid header. A missing icon for
            // the second game is then due to its path and not to a failed read.
            std::ofstream secret(dataDir + "/secret.png", std::ios::binary);
            secret << PngHeader(8, 8);
        }
        // Both answers are needed: one says that there is a list, the other hands it over as JSON
        // text.
        bridge->Answer(JavaClasses::kMorvelKit, "hasMore", engine::JavaResult::Boolean(true));
        bridge->Answer(JavaClasses::kMorvelKit, "getMoreGames", engine::JavaResult::String(list.dump()));
    }
    TopPanel* Top() { return GameUi::Top(); }
    int Coins() { return DataManager::S()->CoinNum(); }

    std::string oldDataDir, dataDir;
};

} // namespace

TEST(MoreGamesCache, OnlyRegularFilesInsideTheCacheFolderAsItIsNamedAreRead) {
    namespace fs = std::filesystem;
    // This test runs without the fixture, so it saves the data folder here and restores it at the
    // end itself.
    const std::string old = engine::Files::DataDir();
    const std::string data = "/tmp/solitaire-cache-check-" + std::to_string(::getpid());
    fs::remove_all(data);
    engine::Files::SetDataDir(data);
    const std::string folder = MvCB::CacheFolder();
    EXPECT_EQ(folder, data + "/crosspromotion");
    fs::create_directories(folder + "/sub");
    engine::Files::WriteFileAtomic(folder + "/icon.png", "png");
    engine::Files::WriteFileAtomic(folder + "/sub/icon.png", "png");
    engine::Files::WriteFileAtomic(data + "/outside.png", "png");
    // A pipe has a name like any file, but opening it for reading can block until a writer comes,
    // so it must be turned down before it is opened.
    ASSERT_EQ(::mkfifo((folder + "/fifo.png").c_str(), 0600), 0);
    // Both links are named inside the cache and lead out of it, one straight to a file, the other
    // through a folder. Comparing the text of the path alone would accept them.
    fs::create_symlink(data + "/outside.png", folder + "/link.png");
    fs::create_symlink(data, folder + "/up");
    // What counts is where a path ends up: "sub/../icon.png" is accepted although it contains
    // "..". The name with "x" after the folder starts with the folder's text but is a neighbour of
    // it, so a plain prefix test would not do. The last case gives its length explicitly to keep
    // the bytes after the zero, which a C string function would cut off.
    struct Case {
        std::string path;
        bool accepted;
    } cases[] = {
        {folder + "/icon.png", true},
        {folder + "/sub/icon.png", true},
        {folder + "/sub/../icon.png", true},
        {folder + "/../outside.png", false},
        {folder + "/../../etc/passwd", false},
        {folder, false},
        {folder + "/sub", false},
        {folder + "x/icon.png", false},
        {folder + "/missing.png", false},
        {folder + "/fifo.png", false},
        {folder + "/link.png", false},
        {folder + "/up/outside.png", false},
        {"icon.png", false},
        {"crosspromotion/icon.png", false},
        {"/etc/passwd", false},
        {"", false},
        {folder + std::string("/a\0b.png", 8), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MvCB::ConfineToCache(c.path).has_value(), c.accepted) << c.path;

    // The cache folder itself a link to elsewhere: nothing in it is read.
    fs::remove_all(folder);
    fs::create_directories(data + "/elsewhere");
    engine::Files::WriteFileAtomic(data + "/elsewhere/passwd", "secret");
    // The file behind the link is an ordinary one, and its path looks as good as that of the
    // accepted icon. It is refused because the folder itself must not be a link.
    fs::create_directory_symlink(data + "/elsewhere", folder);
    EXPECT_FALSE(MvCB::ConfineToCache(folder + "/passwd").has_value()) << "crosspromotion -> elsewhere";
    // remove_all deletes a link itself and does not follow it.
    fs::remove_all(data);
    engine::Files::SetDataDir(old);
}

TEST(MoreGamesCache, ListNamesAreCheckedBeforeTheyBecomeFileNames) {
    for (const char* good : {"heron.png", "cb_heronvale_zh-TW.jpg", "a_b-c.1"})
        EXPECT_TRUE(MvCB::IsSafeFileName(good)) << good;
    // Names made of dots alone, either kind of slash, spaces and characters outside ASCII are
    // refused. The accepted names above use letters, digits, dot, hyphen and underscore.
    for (const char* bad : {"", ".", "..", "../x.png", "a/b.png", "a\\b.png", "x y.png", "\xe4\xbd\xa0.png"})
        EXPECT_FALSE(MvCB::IsSafeFileName(bad)) << bad;
    // The letters are harmless here, so this name can fail on its length alone.
    EXPECT_FALSE(MvCB::IsSafeFileName(std::string(101, 'a')));
    EXPECT_EQ(CrossPromotionDialog::LocalisedPosterName("de"), "cb_heronvale_de.jpg");
    EXPECT_EQ(CrossPromotionDialog::LocalisedPosterName("zh-TW"), "cb_heronvale_zh-TW.jpg");
    EXPECT_FALSE(CrossPromotionDialog::LocalisedPosterName("../../x"));
    // With an empty code the name would be "cb_heronvale_.jpg", made of permitted characters
    // throughout, so the empty code needs a check of its own.
    EXPECT_FALSE(CrossPromotionDialog::LocalisedPosterName(""));
}

TEST_F(MainScreensTest, TheMoreGamesShortcutPaysOnceADayAndOpensTheListOfGames) {
    OfferThreeGames();
    Storage().totalWinCount(8);
    LoadGameScene();
    Frames(70);
    // A win today, then the SDK reports its list ready: the shortcut appears.
    Storage().todayWinCount(1);
    engine::JavaBridge::Deliver("NimboMessenger", "moreDidRefresh", R"({"size":3,"caches":3})");
    Frames(3);
    ASSERT_TRUE(Top()->m_goMoreGames && Top()->m_goMoreGames->ActiveInHierarchy())
        << "the shortcut shows with a list and today's wins";
    // Read just before the tap, because the reward is booked within the frames that Tap runs, well
    // before the panel appears.
    const int coins = Coins();
    ASSERT_TRUE(Tap("ButtonMoreGames"));
    EXPECT_EQ(Coins(), coins + TopPanel::kMoreGameDailyCoins) << "the first visit of the day pays";
    Wait(1.5);
    engine::SceneObject* panelObject = Ui().GetOpenedUIPanelByName(eUIClassName::MoreGamePanel);
    ASSERT_NE(panelObject, nullptr) << "the list slides in after the coins";
    auto* panel = panelObject->GetComponent<MoreGamePanel>();
    ASSERT_EQ(panel->Cells().size(), 3u);

    // Three games: two rows, the third game alone on the left of the second.
    std::vector<float> xs;
    std::vector<engine::SceneObject*> rows;
    for (const auto& cell : panel->Cells()) {
        xs.push_back(engine::RectTransform::Of(&cell->Owner())->anchoredPosition().x);
        rows.push_back(cell->Owner().Parent());
    }
    // The positions are relative to the row: an even index goes to the left, an odd one to the
    // right. The parents compared below tell the rows apart.
    EXPECT_EQ(xs, (std::vector<float>{-150, 150, -150}));
    EXPECT_EQ(rows[0], rows[1]);
    EXPECT_NE(rows[1], rows[2]);
    // Three games at two to a row need two rows, the last half empty; a fixed 30 is added to their
    // height.
    EXPECT_FLOAT_EQ(panel->m_scrollRect->content()->sizeDelta().y, 30 + 2 * panel->RowHeight());
    EXPECT_TRUE(engine::UiTest::HasText("Heronvale"));
    EXPECT_TRUE(engine::UiTest::HasText("Plain"));

    // Icons: read from the cache folder only.
    for (int i = 0; i < 60 && panel->Cells()[0]->IconLoading(); ++i)
        Frame();
    // The loop above gives up after sixty frames, so an icon that never arrives fails the checks
    // below instead of hanging the test.
    Frames(5);
    EXPECT_TRUE(panel->Cells()[0]->m_imageIcon->Owner().ActiveSelf());
    ASSERT_NE(panel->Cells()[0]->m_pSpriteIcon, nullptr);
    // The width tells the pictures apart: the cached icon is 64 wide, the file outside the cache
    // 8.
    EXPECT_EQ(panel->Cells()[0]->m_pSpriteIcon->GetTexture()->Width(), 64);
    EXPECT_FALSE(panel->Cells()[1]->m_imageIcon->Owner().ActiveSelf())
        << "a path leaving the cache is not read";
    EXPECT_EQ(panel->Cells()[1]->m_pSpriteIcon, nullptr);
    EXPECT_FALSE(panel->Cells()[2]->m_imageIcon->Owner().ActiveSelf()) << "no picture, no icon";

    // Free opens the game through the front.
    bridge->ClearCalls();
    // The three entries have Free buttons of the same name, so a tap by name could hit the wrong
    // game.
    ASSERT_TRUE(TapControl(panel->Cells()[0]->m_buttonFree.Get()));
    auto clicks = bridge->CallsOf(JavaClasses::kMorvelKit, "onMoreItemDidClick");
    ASSERT_EQ(clicks.size(), 1u);
    // The package name is looked for inside the argument, which leaves the rest of that text open.
    EXPECT_NE(clicks[0].args[0].s.value_or("").find("com.example.heron"), std::string::npos);

    // The second visit of the day opens at once and pays nothing.
    ASSERT_TRUE(Tap("ButtonPanelClose"));
    // Lets the panel finish closing, since it must be gone from the open panels before the
    // shortcut is tried again.
    Wait(1);
    ASSERT_EQ(Ui().GetOpenedUIPanelByName(eUIClassName::MoreGamePanel), nullptr);
    const int after = Coins();
    ASSERT_TRUE(Tap("ButtonMoreGames"));
    // Half a second is enough here, as no coins fly ahead of the panel; the paid visit needed 1.5.
    Wait(0.5);
    EXPECT_NE(Ui().GetOpenedUIPanelByName(eUIClassName::MoreGamePanel), nullptr);
    EXPECT_EQ(Coins(), after);
}

TEST_F(MainScreensTest, EntriesPopInOneAfterAnotherAndTheResultStripShowsThemPlain) {
    OfferThreeGames();
    LoadGameScene();
    Frames(5);
    // The panel is opened directly and not through the shortcut, so no reward delays it and the
    // entry times count from here.
    ASSERT_NE(Ui().OpenUIPanel(eUIClassName::MoreGamePanel), nullptr);
    Frames(2);
    auto* panel = Ui().GetOpenedUIPanelByName(eUIClassName::MoreGamePanel)->GetComponent<MoreGamePanel>();
    ASSERT_EQ(panel->Cells().size(), 3u);
    auto scale = [&](size_t i) { return panel->Cells()[i]->Owner().LocalScale().x; };
    // Entries start at scale zero, so they exist in the list before anything of them can be seen.
    EXPECT_FLOAT_EQ(scale(0), 0);
    // With two frames already run, about half a second has passed. The second entry is not
    // checked, because at 0.4 s it has barely begun.
    Wait(0.45); // the first has started (0.2 s), the third has not (0.6 s)
    EXPECT_GT(scale(0), 0);
    EXPECT_FLOAT_EQ(scale(2), 0);
    Wait(1.2);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(scale(i), 1) << i;
    MoreGameCell* listed = panel->Cells()[0].Get();
    EXPECT_TRUE(listed->m_buttonFree->Owner().ActiveSelf());
    EXPECT_TRUE(listed->m_goShadow->ActiveSelf());
    EXPECT_TRUE(listed->m_textName->Owner().GetComponent<engine::Outline>()->Enabled());

    // The result screen's entry: no Free button, no shadow, no outline, the icon 10 lower; the
    // whole entry opens the game.
    engine::SceneObject* o = engine::Templates::Instantiate(
        UIMgr::GetCommonUITemplateByName(Kestrel::eUICommonClassName::MoreGameCell), Ui().GetCanvas());
    auto* plain = o->GetComponent<MoreGameCell>();
    // Must be read before InitData, which moves the icon; afterwards there would be nothing to
    // measure the 10 against.
    const float iconY = engine::RectTransform::Of(&plain->m_imageIcon->Owner())->anchoredPosition().y;
    // The second argument chooses between the look in the list and the plain one. Game 2 has no
    // icon path, so the change of place does not depend on a loaded picture.
    plain->InitData(MvCB::GetMoreGames()[2], false);
    EXPECT_FALSE(plain->m_buttonFree->Owner().ActiveSelf());
    EXPECT_FALSE(plain->m_goShadow->ActiveSelf());
    EXPECT_FALSE(plain->m_textName->Owner().GetComponent<engine::Outline>()->Enabled());
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(&plain->m_imageIcon->Owner())->anchoredPosition().y,
                    iconY - 10);
    bridge->ClearCalls();
    // The handler is invoked directly, so the check holds whatever else lies over the entry on the
    // canvas.
    plain->m_buttonOpen->onClick.Invoke();
    EXPECT_EQ(bridge->CallsOf(JavaClasses::kMorvelKit, "onMoreItemDidClick").size(), 1u);
}

TEST_F(MainScreensTest, AnEmptyListGivesAnEmptyPanel) {
    bridge->Answer(JavaClasses::kMorvelKit, "hasMore", engine::JavaResult::Boolean(true));
    // The bridge claims to have a list but its text is broken JSON. The parse error has to end in
    // a list without games, and the panel must still open.
    bridge->Answer(JavaClasses::kMorvelKit, "getMoreGames", engine::JavaResult::String("{not json"));
    LoadGameScene();
    Frames(5);
    ASSERT_NE(Ui().OpenUIPanel(eUIClassName::MoreGamePanel), nullptr);
    Frames(2);
    auto* panel = Ui().GetOpenedUIPanelByName(eUIClassName::MoreGamePanel)->GetComponent<MoreGamePanel>();
    EXPECT_TRUE(panel->Cells().empty());
}

TEST_F(MainScreensTest, TheCrossPromotionDialogRunsOneCallbackPerButton) {
    Storage().totalWinCount(5);
    LoadGameScene();
    Frames(70);
    int clicked = 0, closed = 0;
    CrossPromotionDialog::Show([&] { ++clicked; }, [&] { ++closed; });
    Frames(2);
    auto* dialog = Dialog<CrossPromotionDialog>(eUIClassName::CrossPromotionDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->m_posterImage->sprite(), nullptr) << "the poster of the cross-promotion bundle";
    ASSERT_TRUE(Tap("ButtonPlay"));
    // The button runs its own callback and closes the dialog; the close callback must not follow
    // as a result of that closing.
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Dialog<CrossPromotionDialog>(eUIClassName::CrossPromotionDialog), nullptr);
    // The counters run on from the first round, so clicked staying at 1 shows that closing does
    // not count as a click.
    CrossPromotionDialog::Show([&] { ++clicked; }, [&] { ++closed; });
    Frames(2);
    ASSERT_TRUE(Tap("ButtonClose"));
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Dialog<CrossPromotionDialog>(eUIClassName::CrossPromotionDialog), nullptr);
}

// ---------------------------------------------------------------- messenger invite

TEST_F(MainScreensTest, TheRewardDialogNeedsADayOfPlayAndTenWinsAndNeverComesFromTheResult) {
    struct Case {
        const char* firstPlay; // empty: today
        int wins;
        bool result;
        bool reward;
    } cases[] = {
        {"", 10, false, false},          // ten wins on the first day of play
        {"2000-01-01", 9, false, false}, // nine wins
        {"2000-01-01", 10, false, true},
        {"2000-01-01", 10, true, false}, // from the result screen
    };
    for (const Case& c : cases) {
        // An empty text stands for today, which cannot be written into the table as a constant.
        PlayerPrefsMgr::SetString("FIRSTPLAYDATE", *c.firstPlay ? c.firstPlay : Utils::Now().DateString());
        // The date is stored before InitData, which takes it up, and the wins are set after it so
        // that the reload cannot replace them.
        Storage().InitData();
        Storage().totalWinCount(c.wins);
        EXPECT_EQ(UIFBMessengerInviteDialog::HasReward(c.result), c.reward) << c.firstPlay << " " << c.wins;
    }
}

TEST_F(MainScreensTest, TheMessengerButtonSharesAtOnceWithoutAReward) {
    // Seven wins are too few for the reward, which needs ten, yet enough for the button to show.
    Storage().totalWinCount(7);
    LoadGameScene();
    Frames(70);
    ASSERT_TRUE(Top()->m_goMessenger->ActiveInHierarchy());
    bridge->ClearCalls();
    const int coins = Coins();
    ASSERT_TRUE(Tap("ButtonMessenger"));
    EXPECT_EQ(Dialog<UIFBMessengerInviteDialog>(eUIClassName::FBMessengerInviteDialog), nullptr);
    ASSERT_EQ(bridge->CallsOf(JavaClasses::kNimboShare, "shareViaOS").size(), 1u) << "the share sheet opens";
    EXPECT_TRUE(XkJni::IsPausedByApp()) << "the share sheet's pause is the game's own";
    // The share result arrives later as a message with the text "true" or "false". Until then
    // nothing is recorded.
    engine::JavaBridge::Deliver("NimboMessenger", "onNimboShareResult", "true");
    Frames(3);
    EXPECT_EQ(Coins(), coins) << "no reward on a direct share";
    EXPECT_EQ(Storage().lastMessengerShareDay(), Utils::Now().DateString());
    EXPECT_FALSE(Top()->m_goMessenger->ActiveInHierarchy()) << "hidden for the rest of the day";
}

TEST_F(MainScreensTest, ARewardedShareFromTheDialogPaysFiftyCoinsAndHidesTheButtonForTheDay) {
    // An old first day and twelve wins meet both conditions for the reward, so the button leads to
    // the dialog and not straight to the share sheet.
    PlayerPrefsMgr::SetString("FIRSTPLAYDATE", "2000-01-01");
    Storage().totalWinCount(12);
    LoadGameScene();
    Frames(70);
    ASSERT_TRUE(Top()->m_goMessenger->ActiveInHierarchy());
    ASSERT_TRUE(Tap("ButtonMessenger"));
    auto* dialog = Dialog<UIFBMessengerInviteDialog>(eUIClassName::FBMessengerInviteDialog);
    ASSERT_NE(dialog, nullptr) << "a reward is on offer";
    EXPECT_EQ(Storage().showMessengerSharePanelCount(), 1);
    // The text passes either with the #coin# marker still in it or with the marker taken out.
    EXPECT_TRUE(engine::UiTest::HasText("Invite your friends on Messenger and get #coin#50!") ||
                engine::UiTest::HasText("Invite your friends on Messenger and get 50!"));
    const int coins = Coins();

    // A cancelled share pays nothing and leaves the dialog for another try.
    ASSERT_TRUE(Tap("ButtonShare"));
    engine::JavaBridge::Deliver("NimboMessenger", "onNimboShareResult", "false");
    Frames(3);
    EXPECT_EQ(Coins(), coins);
    ASSERT_NE(Dialog<UIFBMessengerInviteDialog>(eUIClassName::FBMessengerInviteDialog), nullptr);
    // An empty day means that no share has been completed, so the cancelled one has not used up
    // today's chance.
    EXPECT_EQ(Storage().lastMessengerShareDay(), "");

    ASSERT_TRUE(Tap("ButtonShare"));
    // The calls were not cleared in this test, so the cancelled attempt is counted along with this
    // one.
    EXPECT_EQ(bridge->CallsOf(JavaClasses::kNimboShare, "shareViaOS").size(), 2u);
    engine::JavaBridge::Deliver("NimboMessenger", "onNimboShareResult", "true");
    Frames(3);
    EXPECT_EQ(Coins(), coins + UIFBMessengerInviteDialog::kRewardCoins);
    EXPECT_EQ(Dialog<UIFBMessengerInviteDialog>(eUIClassName::FBMessengerInviteDialog), nullptr);
    EXPECT_EQ(Storage().lastMessengerShareDay(), Utils::Now().DateString());
    EXPECT_FALSE(Top()->m_goMessenger->ActiveInHierarchy());
    // The first answer ended the wait for a result. An answer that comes after it finds no share
    // open and must not pay again.
    engine::JavaBridge::Deliver("NimboMessenger", "onNimboShareResult", "true");
    Frames(3);
    EXPECT_EQ(Coins(), coins + UIFBMessengerInviteDialog::kRewardCoins) << "a late second answer pays nobody";
}

TEST_F(MainScreensTest, AShareFromTheResultScreenNeverPaysNorMarksTheDay) {
    PlayerPrefsMgr::SetString("FIRSTPLAYDATE", "2000-01-01");
    Storage().totalWinCount(12);
    LoadGameScene();
    Frames(20);
    const int coins = Coins();
    // The player would qualify for the reward here. The second argument marks the call as coming
    // from the result screen, which skips the dialog and shares at once.
    UIFBMessengerInviteDialog::Show(nullptr, true);
    EXPECT_EQ(Dialog<UIFBMessengerInviteDialog>(eUIClassName::FBMessengerInviteDialog), nullptr);
    // Even a successful answer changes neither the coins nor the stored day, because this share
    // was started without a claim to either.
    engine::JavaBridge::Deliver("NimboMessenger", "onNimboShareResult", "true");
    Frames(3);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Storage().lastMessengerShareDay(), "");
}

// ---------------------------------------------------------------- small tasks

TEST_F(MainScreensTest, TheInviteTaskIsNeverDueAndItsPopupEndsWithTheDialog) {
    PlayerPrefsMgr::SetString("FIRSTPLAYDATE", "2000-01-01");
    Storage().totalWinCount(12);
    LoadGameScene();
    Frames(70);
    TaskFBInvite* task = TaskFBInvite::S();
    ASSERT_NE(task, nullptr);
    // Not due even though the player meets the conditions of the reward dialog. The popup can
    // still be shown when asked for directly, as below.
    EXPECT_FALSE(task->hasBackToHomeNotificationUI());
    int finished = 0;
    task->ShowBackToHomeNotificationUI([&] { ++finished; });
    ASSERT_NE(Dialog<UIFBMessengerInviteDialog>(eUIClassName::FBMessengerInviteDialog), nullptr);
    // The callback tells the caller that the popup is over, so it must wait for the dialog to
    // close and not run on opening.
    EXPECT_EQ(finished, 0);
    Frames(2);
    ASSERT_TRUE(TapControl(
        Dialog<UIFBMessengerInviteDialog>(eUIClassName::FBMessengerInviteDialog)->m_closeButton.Get()));
    EXPECT_EQ(finished, 1);
}

TEST_F(MainScreensTest, TheRateTaskIsTheLastBackToHomePopupOnceAndNeverAgain) {
    Storage().showRatePanelCount(0); // never asked yet
    // No country is kept from the automatic rating.
    bridge->AnswerWith(
        JavaClasses::kAppConfig, "getGameFunctionSettingString", [](const engine::JavaArgs& a) {
            // The first argument is the key, the second the caller's default. Keys that begin with
            // the given text get an empty list, the others their default back, so the remaining
            // settings behave as if nothing had been configured.
            const std::string key = a[0].s.value_or("");
            return engine::JavaResult::String(key.rfind("69_RateHiddenCountries", 0) == 0 ? "[]" : a[1].s);
        });
    Storage().totalWinCount(6);
    LoadGameScene();
    Frames(70);
    TaskRate* task = TaskRate::S();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(static_cast<int>(task->taskAppLaunchPriority), 0);
    ASSERT_TRUE(task->hasBackToHomeNotificationUI()) << "never shown, auto-show allowed";
    int finished = 0;
    task->ShowBackToHomeNotificationUI([&] { ++finished; });
    ASSERT_NE(Dialog<RateDialog>(eUIClassName::RateDialog), nullptr);
    EXPECT_EQ(finished, 0);
    Frames(2);
    ASSERT_TRUE(TapControl(Dialog<RateDialog>(eUIClassName::RateDialog)->m_buttonClose.Get()));
    EXPECT_EQ(finished, 1);
    // Showing the dialog is what counts: it was closed without a rating and is still not due
    // again.
    EXPECT_FALSE(task->hasBackToHomeNotificationUI()) << "shown once";
}

// ---------------------------------------------------------------- button guides

TEST(GuideTable, RowsKeepTheirKeysAndAnythingButAListGivesAnEmptyTable) {
    std::vector<int> keys;
    auto table = GuideMgr::ParseTable(
        R"([{"ID":101,"NextID":102,"IsKeyStep":1,"ShowUIName":"ShopPanel","ButtonName":"BuyCardFront",
             "FinishConditionType":"forceClick;x","FinishConditionValue":"1;2"},
            {"ID":102,"NextID":-1,"IsKeyStep":0,"FinishConditionType":""},
            {"ID":101,"NextID":5}])",
        &keys);
    // The third row repeats ID 101 and is dropped. The first one stays, with 102 as its next step
    // and not 5, and its key is listed once.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(keys, std::vector<int>{101});
    const auto& first = table.at(101);
    EXPECT_EQ(first.nextID, 102);
    EXPECT_TRUE(first.isKeyStep);
    EXPECT_EQ(first.buttonName, "BuyCardFront");
    // Type and value are lists separated by semicolons, so "forceClick;x" gives two entries. They
    // have the same length here and go together by position.
    EXPECT_EQ(first.finishConditionType, (std::vector<std::string>{"forceClick", "x"}));
    EXPECT_EQ(first.finishConditionValue, (std::vector<std::string>{"1", "2"}));
    const auto& second = table.at(102);
    EXPECT_FALSE(second.isKeyStep);
    // A field that is absent from the row stays without a value, which is different from holding
    // an empty text.
    EXPECT_FALSE(second.showUIName);
    EXPECT_FALSE(second.finishConditionType) << "an empty text is no list";
    // Two of these, "{}" and "42", are valid JSON but not a list; the others fail to parse. Both
    // kinds give an empty table and no exception.
    for (const char* bad : {"", "{}", "not json", "42", "[1,2"})
        EXPECT_TRUE(GuideMgr::ParseTable(bad, &keys).empty()) << bad;
    GuideMgr::GuideStepData fresh;
    fresh.Init();
    // The fresh step uses -1 for none, as the stored step does after a start.
    EXPECT_EQ(fresh.id, -1);
}

TEST_F(MainScreensTest, AStartSetsTheStoredGuideStepToNoneAndNoStepGuideIsShown) {
    // Puts a step in the middle of a guide into the settings; InitData must come after it to take
    // it up.
    PlayerPrefsMgr::SetInt("GUIDESTEP", 301);
    Storage().InitData();
    Storage().totalWinCount(3);
    LoadGameScene();
    Frames(70);
    // The default passed here is 1, so a missing key would give 1. Reading -1 proves that the
    // start wrote the value.
    EXPECT_EQ(PlayerPrefsMgr::GetInt("GUIDESTEP", 1), -1);
    EXPECT_EQ(GuideMgr::S()->GetGuideButtonName(), "");
    auto* bottom = GameUi::Bottom();
    ASSERT_NE(bottom, nullptr);
    EXPECT_FALSE(bottom->ProcessBackToHomeGuide()) << "no screen waits for a guide";
    EXPECT_EQ(Dialog<GuideDialog>(eUIClassName::GuideDialog), nullptr);
}

TEST_F(MainScreensTest, TheFirstSignInAsksForItsGuideAndNothingBlocksTheFreeDoubling) {
    // Removes the stored sign-in state under the keys beginning with "Task_1_", so that the dialog
    // below treats this as the first sign-in.
    for (const char* key : {"IsFirst", "DailyAwardDay", "DailyAwardTime", "DailyAwardMultipleList"})
        PlayerPrefsMgr::DeleteKey(std::string("Task_1_") + key);
    Storage().totalWinCount(1);
    LoadGameScene();
    Frames(5);
    // Set after the scene has loaded, so a later change can come from the sign-in dialog alone.
    GuideMgr::S()->lastForceGuideId = -1;
    DailySignDialog::Show(1, nullptr);
    // Stops as soon as the guide is asked for and gives up after 400 frames, about 6.7 seconds at
    // 60 a second.
    for (int i = 0; i < 400 && GuideMgr::S()->lastForceGuideId < 0; ++i)
        Frame();
    EXPECT_EQ(GuideMgr::S()->lastForceGuideId, static_cast<int>(ConstData::eForceGuides::DailySignDoubleAD))
        << "the sign animation ends with the request for the forced guide";
    Wait(1);
    EXPECT_EQ(Dialog<GuideDialog>(eUIClassName::GuideDialog), nullptr) << "this game shows no guides";
    // Taken after the sign-in itself is over, so the difference below is the doubling and nothing
    // else.
    const int coins = Coins();
    ASSERT_TRUE(Tap("ButtonVideo"));
    ASSERT_TRUE(Tap("ButtonDone"));
    EXPECT_EQ(Coins(), coins + 200) << "the free doubling paid";
}

TEST_F(MainScreensTest, AGuideDialogWithADelayedMaskAndAPulseRestoresItsTarget) {
    LoadGameScene();
    Frames(20);
    auto* top = Top();
    // The parent, the place among its siblings and the scale are noted before the guide opens. The
    // dialog changes all of them and has to give them back.
    engine::SceneObject* setting = &top->m_buttonSetting->Owner();
    engine::SceneObject* parent = setting->Parent();
    const int index = setting->SiblingIndex();
    const engine::Vec3 scale = setting->LocalScale();
    // Nothing in the game opens the guide dialog; opened by hand it still does its whole job.
    engine::Handle<engine::Button> target(top->m_buttonSetting.Get());
    // The handle is copied into the callback, which also copes with a dialog that could not be
    // created.
    Ui().OpenUIDialog(eUIClassName::GuideDialog, [target](engine::SceneObject* o) {
        if (auto* d = o ? o->GetComponent<GuideDialog>() : nullptr)
            d->SetGuideTarget(target.Get(), true, 100, 0.5f, true, 20, 0);
    });
    auto* guide = Dialog<GuideDialog>(eUIClassName::GuideDialog);
    ASSERT_NE(guide, nullptr);
    // The button stays with its own parent during the delay; it is moved when the mask darkens.
    EXPECT_NEAR(guide->m_imageMask->color().a, 1.f / 255.f, 1e-4) << "almost clear until the delay";
    EXPECT_EQ(setting->Parent(), parent);
    // The delay is 0.5 seconds, so 37 frames are enough to pass it. The mask then has the alpha
    // 100 that was asked for, 100 of 255.
    Wait(0.6);
    EXPECT_NEAR(guide->m_imageMask->color().a, 100.f / 255.f, 1e-4);
    // As a child of the dialog the button is drawn with it and stays reachable above the mask.
    EXPECT_EQ(setting->Parent(), &guide->Owner());
    EXPECT_TRUE(guide->IsPulsing());
    // Moves on into the pulse, where the scale differs from the one it started with.
    Wait(0.3);
    EXPECT_GT(setting->LocalScale().x, scale.x) << "the pulse grows the button";
    // One tap does two things: it ends the guide and still reaches the button's own handler. The
    // button must be back in place afterwards, in spite of being tapped in the middle of a pulse.
    ASSERT_TRUE(Tap("ButtonSetting"));
    EXPECT_EQ(Dialog<GuideDialog>(eUIClassName::GuideDialog), nullptr);
    EXPECT_EQ(setting->Parent(), parent);
    // The place among the siblings matters as well as the parent: appended at the end, the button
    // would change its drawing order.
    EXPECT_EQ(setting->SiblingIndex(), index);
    EXPECT_FLOAT_EQ(setting->LocalScale().x, scale.x);
    EXPECT_NE(Ui().GetOpenedUIPanelByName(eUIClassName::SettingPanel), nullptr)
        << "the button still did its job";
    GuideMgr::S()->ProcessGuideStep(nullptr, true, 180, 0, false, 0, 0);
    EXPECT_EQ(Dialog<GuideDialog>(eUIClassName::GuideDialog), nullptr) << "no target, no guide";
}
