// The name and rate dialogs, reached from the top bar and the settings panel of scene "game".
#include "game/GameTestSupport.h"

#include "app/QoGameConfig.h"
#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/ui/UiTest.h"
#include "framework/Utils.h"
#include "screens/NameDialog.h"
#include "screens/RateDialog.h"
#include "table/GameUi.h"

using gametest::GameTest;
using Kestrel::eUIClassName;

namespace {

class NameRateTest : public GameTest {
protected:
    // Returns false when no such button could be tapped. After a tap three frames run, so callers
    // check the state the tap led to and not the frame of the tap itself.
    bool Tap(const std::string& nameOrText) {
        if (!engine::UiTest::TapButton(nameOrText)) return false;
        Frames(3);
        return true;
    }
    // Null means either that the dialog is not open or that its object has no T, so the same call
    // also serves to check that a dialog has closed.
    template <class T> T* Open(eUIClassName name) {
        engine::SceneObject* o = UIMgr::Current()->GetOpenedDialogByName(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

} // namespace

TEST(NameWidth, CutsOnWholeCharactersWithWideOnesCountingDouble) {
    struct Case {
        std::string text;
        // The limit is a width, not a count of bytes or characters: five ideographs fill 10, and
        // one after "ab" would make 4 where 3 fit. An emoji costs four, so a second one does not
        // fit in 6, and the cut ends there instead of going on to the narrow letters behind it.
        int limit;
        std::string kept;
    } cases[] = {
        {"abcdefghijkl", 10, "abcdefghij"},
        {"\u738b\u5c0f\u660e\u674e\u56db\u5f20\u4e09", 10, "\u738b\u5c0f\u660e\u674e\u56db"},
        {"ab\u738b", 3, "ab"},
        {"\U0001F600\U0001F600abc", 6, "\U0001F600"},
        {"\U0001F600abc", 6, "\U0001F600ab"},
        {"\u00e9t\u00e9", 2, "\u00e9t"},
        {"", 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameDialog::splitNameByUnicode(c.text, c.limit), c.kept) << c.text;
}

TEST(RateDraw, IsAWholeNumberFrom0To99EachAsLikely) {
    // A store probability of p percent redirects when the draw is below p: 0 never, 100 always.
    Utils::SeedRandom(11);
    std::vector<int> seen(100, 0);
    for (int i = 0; i < 20000; ++i) {
        const int r = RateDialog::StoreDraw();
        // These two must stay fatal and come before the count, since r is used as an index into
        // seen.
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 99);
        ++seen[static_cast<size_t>(r)];
    }
    // 20000 draws over 100 values give about 200 each with a spread near 14, so a floor of 120
    // leaves wide room for chance.
    for (int value = 0; value < 100; ++value)
        EXPECT_GT(seen[static_cast<size_t>(value)], 120) << value << " (200 expected)";
}

TEST_F(NameRateTest, TheTopBarsNameButtonOpensTheDialogAndOkStoresTheTrimmedName) {
    Storage().totalWinCount(4);
    LoadGameScene();
    Frames(70);
    ASSERT_TRUE(Tap("TextName"));
    Frames(5);

    auto* dialog = Open<NameDialog>(eUIClassName::NameDialog);
    ASSERT_NE(dialog, nullptr);
    dialog->m_inputFieldName->text("   ");
    EXPECT_FALSE(dialog->m_buttonOK->interactable()) << "a name of spaces only";
    dialog->m_inputFieldName->text("  Ana Lucia Maria Santos  ");
    // The field cuts at 16 characters, leading spaces included (2 + 3 + 1 + 5 + 1 + 4). Trimming
    // comes later, on OK, so the stored name is 14 long.
    EXPECT_EQ(dialog->m_inputFieldName->text(), "  Ana Lucia Mari");
    ASSERT_TRUE(Tap("ButtonOK"));
    Frames(5);
    EXPECT_EQ(Storage().name(), "Ana Lucia Mari");
    EXPECT_EQ(Open<NameDialog>(eUIClassName::NameDialog), nullptr);
    EXPECT_TRUE(engine::UiTest::HasText("Ana Lucia Mari")) << "the top bar shows the new name";
}

TEST_F(NameRateTest, TheRateDialogCountsItsShowingTakesOneStarTapAndSendsToTheStoreByItsProbability) {
    Storage().showRatePanelCount(0); // never asked yet
    Storage().totalWinCount(4);
    LoadGameScene();
    Frames(70);
    int closed = 0;
    UIMgr::Current()->OpenUIDialog(eUIClassName::RateDialog, [&](engine::SceneObject* o) {
        o->GetComponent<RateDialog>()->closeCallback = [&] { ++closed; };
    });
    Frames(3);
    EXPECT_EQ(Storage().showRatePanelCount(), 1);
    auto* dialog = Open<RateDialog>(eUIClassName::RateDialog);
    ASSERT_NE(dialog, nullptr);
    // A one-star rating is sent to the store when the draw is below the store probability.
    QoGameConfig* config = QoGameConfig::Current();
    ASSERT_NE(config, nullptr);
    // The draw handed to onClickStar below is 0, the lowest there is, so a probability above 0
    // redirects and 0 does not. The later checks follow this flag and hold for either
    // configuration.
    bool redirect = 0 < config->GetRateInStoreProb();
    dialog->onClickStar(1, 0);
    EXPECT_EQ(dialog->m_bShowGotoApp, redirect);
    EXPECT_TRUE(engine::UiTest::HasText(
        engine::Localization::Translate(redirect ? "Please Rate Us in Store" : "Thanks for your rate")));
    dialog->onClickStar(5, 0);
    EXPECT_EQ(dialog->m_nRateValue, 1) << "a second tap changes nothing";
    // Taken before Done is tapped, because the check below is on the difference.
    size_t rates = bridge->Count("com.cocos2d.morvel.template.XkJni", "gotoRateApp");
    ASSERT_TRUE(Tap("ButtonDone"));
    Frames(3);
    EXPECT_EQ(bridge->Count("com.cocos2d.morvel.template.XkJni", "gotoRateApp"), rates + (redirect ? 1 : 0));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Open<RateDialog>(eUIClassName::RateDialog), nullptr);
}
