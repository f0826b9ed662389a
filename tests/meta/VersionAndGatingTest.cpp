// The new-version check and its dialog, the update bonus paid once, the feature gating from the
// Function tables, and the guide completion records.
#include "MetaTestSupport.h"

#include "app/QoGameConfig.h"
#include "engine/Files.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/Widgets.h"
#include "meta/FunctionMgr.h"
#include "meta/NewUpdateDialog.h"
#include "meta/TaskUpdateBonus.h"
#include "meta/TaskUpdateChecker.h"
#include "meta/UpdateBonusDialog.h"
#include "native/MvSta.h"

using namespace metatest;
using Kestrel::eUIClassName;
using F = ConstData::eFunctions;

namespace {

// Checks how the installed version, the remote settings and the A/B version steer the update
// dialogs, the feature locks and the guide records. The version tests set the bridge's answers
// first, then run a task and follow its dialog and its completion callback. The gating tests store
// an A/B version, have FunctionMgr reload its table and then set the player's level. The guide
// tests use the same fixture and look at DataManager's answers beside the stored keys. The
// managers are singletons, so settings must be in place before the reload or InitData that reads
// them.
class VersionTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        config = engine::SceneObject::Create("Global")->AddComponent<QoGameConfig>();
        BuildInterface();
    }
    engine::SceneObject* Dialog(eUIClassName name) { return ui->GetOpenedDialogByName(name); }
    // Audited-version flag and other numeric remote values by key.
    void RemoteNumbers(std::map<std::string, float> values) {
        // A key in the map gets its value, and other keys get the caller's own default, the second
        // argument, as if nothing were set remotely. The lambda keeps its own copy of the map,
        // since the bridge calls it after this method has returned.
        bridge->AnswerWith(
            JavaClasses::kAppConfig, "getGameFunctionSettingFloat", [values](const engine::JavaArgs& args) {
                auto it = values.find(args.at(0).s.value_or(""));
                return engine::JavaResult::Float(it != values.end() ? it->second : args.at(1).f);
            });
    }
    QoGameConfig* config = nullptr;
};

// One row holds the three version texts and the expected outcome. closeButton is looked at only
// when a dialog is expected.
struct CheckCase {
    const char* installed;
    const char* announced;
    const char* minimum;
    bool dialog;
    bool closeButton;
};

TEST_F(VersionTest, TheCheckOffersANewerVersionOncePerProcess) {
    const CheckCase cases[] = {
        {"4.2.9", "4.3.0", "4.3.0", true, false}, // forced: no way to close
        {"4.2.9", "4.3.0", "4.0.0", true, true},
        {"4.3.0", "4.3.0", "1.0.0", false, false},
        {"4.3.1", "4.3.0", "1.0.0", false, false},
        {"4.2.9", "4.3", "1.0.0", false, false}, // announced text does not read
        // An installed version that does not read counts as 0: older than the announced one, and
        // below the minimum, so the update is forced.
        {"", "4.3.0", "1.0.0", true, false},      // no installed version
        {"4.2.x", "4.3.0", "1.0.0", true, false}, // installed text does not read
        {"4.2.x", "4.3.0", "0.0.0", true, true},  // ... with no minimum above 0
    };
    // The announced version decides whether the dialog shows, the minimum whether it can be
    // closed. 4.2.9 is older than 4.3.0, so it gets the dialog. With minimum 4.3.0 it is below and
    // the close button is hidden, with 4.0.0 it is not and the button shows. An equal version,
    // 4.3.0 against 4.3.0, is not newer.
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(std::string(c.installed) + " / " + c.announced + " / " + c.minimum);
        TasksMgr::S()->GetAllTasks(); // a fresh task per process
        InstalledVersion(c.installed);
        Remote({{"01_CurrentVersion", c.announced}, {"01_ForceUpdateMinVersion", c.minimum}});
        auto* checker = TaskUpdateChecker::S();
        int done = 0;
        checker->CheckUpdate([&] { ++done; });
        Frames(2);
        engine::SceneObject* dialog = Dialog(eUIClassName::NewUpdateDialog);
        EXPECT_EQ(dialog != nullptr, c.dialog);
        // With nothing to offer, the completion has already run. With a dialog it waits for the
        // dialog's end, so whatever is queued behind the check does not start over it.
        EXPECT_EQ(done, c.dialog ? 0 : 1);
        if (dialog) {
            EXPECT_TRUE(Shows("+150"));
            EXPECT_TRUE(Shows("A new version is out! Update now and you will get 150 coins."));
            auto* component = dialog->GetComponent<NewUpdateDialog>();
            ASSERT_NE(component, nullptr);
            ASSERT_TRUE(component->m_buttonClose);
            EXPECT_EQ(component->m_buttonClose->Owner().ActiveInHierarchy(), c.closeButton);
            // Going to the store neither closes the dialog nor completes the check, so both
            // endings below are still open.
            EXPECT_TRUE(Tap("ButtonUpdate"));
            EXPECT_EQ(bridge->Count(JavaClasses::kXkJni, "gotoRateApp"), 1u) << "the store page";
            EXPECT_NE(Dialog(eUIClassName::NewUpdateDialog), nullptr) << "the dialog stays";
            if (c.closeButton) {
                EXPECT_TRUE(Tap("ButtonClose"));
                Frames(30);
                EXPECT_EQ(done, 1);
                EXPECT_EQ(Dialog(eUIClassName::NewUpdateDialog), nullptr);
            } else {
                // The dialog goes away with its scene: the queue's completion still runs once.
                engine::SceneObject::Destroy(dialog);
                Frames(2);
                EXPECT_EQ(done, 1);
            }
        }
        // Once per process.
        checker->CheckUpdate([&] { ++done; });
        EXPECT_EQ(done, 2);
        Frames(2);
        EXPECT_EQ(Dialog(eUIClassName::NewUpdateDialog), nullptr);
        // Clearing the calls lets the next row count its own gotoRateApp from zero, and Reset
        // drops the task that has already checked, so the next row gets one that has not.
        bridge->ClearCalls();
        TasksMgr::S()->Reset();
    }
}

TEST_F(VersionTest, TheAuditedVersionShowsNoDialog) {
    InstalledVersion("1.0.0");
    Remote({{"01_CurrentVersion", "9.0.0"}});
    // 1.0.0 against 9.0.0 would bring up the dialog, so only this flag can hold it back. The
    // completion must still run, and within the call, as no frame follows.
    RemoteNumbers({{"07_ISAuditedVersion", 1}});
    int done = 0;
    TaskUpdateChecker::S()->CheckUpdate([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Dialog(eUIClassName::NewUpdateDialog), nullptr);
}

TEST_F(VersionTest, AVersionThatDoesNotReadIsLoggedAndNeverThrows) {
    testsupport::LogCapture capture;
    // An announced text that does not read is never newer, be it words, empty text or a part that
    // is too large, as in 99999999.0.0.
    EXPECT_FALSE(TaskUpdateChecker::HasNewerVersion("1.0.0", "two.zero.zero"));
    EXPECT_FALSE(TaskUpdateChecker::HasNewerVersion("1.0.0", ""));
    EXPECT_FALSE(TaskUpdateChecker::HasNewerVersion("1.0.0", "99999999.0.0"));
    EXPECT_TRUE(TaskUpdateChecker::HasNewerVersion("1.0.0", "1.0.1"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "does not read"));
    EXPECT_TRUE(TaskUpdateChecker::HasNewerVersion("one", "1.0.1")) << "an unreadable installed version is 0";
    // The announced text is what counts here: although the installed "one" is taken as 0, "two"
    // does not read and offers nothing.
    EXPECT_FALSE(TaskUpdateChecker::HasNewerVersion("one", "two"));
}

TEST_F(VersionTest, AFreshInstallStoresItsVersionAndGetsNoBonus) {
    InstalledVersion("4.2.1");
    // With neither wins nor a stored last version this is a new player, so the start only records
    // 4.2.1 as the version to compare with next time.
    TasksMgr::S()->OnStart();
    EXPECT_EQ(PlayerPrefsMgr::GetString("Task_6_LastVersion"), "4.2.1");
    EXPECT_FALSE(TaskUpdateBonus::S()->HasUpdateBonus());
}

TEST_F(VersionTest, AnUpdateArmsTheBonusWhichIsPaidOnceAtItsClaim) {
    InstalledVersion("4.2.1");
    // The wins mark the data as existing. Without them, the missing last version would make this a
    // fresh install with no bonus, as in the test above.
    Wins(4);
    TasksMgr::S()->OnStart(); // data from before this task: "1.0.0" counts as the last version
    TaskUpdateBonus* bonus = TaskUpdateBonus::S();
    EXPECT_TRUE(bonus->HasUpdateBonus());
    EXPECT_EQ(PlayerPrefsMgr::GetString("Task_6_LastVersion"), "4.2.1");
    EXPECT_FALSE(PlayerPrefsMgr::Backup().find("Task_6_HasUpdateBonus") != std::string::npos)
        << "the flag is not backed up";

    DataManager* data = DataManager::S();
    data->InitData();
    // The balance is taken after InitData has set up the player's data, so the difference of 150
    // comes from the claim alone.
    const int coins = data->CoinNum();
    int finished = 0;
    bonus->ShowAppLaunchNotificationUI([&] { ++finished; });
    Frames(2);
    ASSERT_NE(Dialog(eUIClassName::UpdateBonusDialog), nullptr);
    EXPECT_TRUE(Shows("+150"));
    EXPECT_TRUE(bonus->HasUpdateBonus()) << "still due until claimed";
    EXPECT_TRUE(Tap("ButtonClaim"));
    Frames(30);
    EXPECT_EQ(data->CoinNum(), coins + 150);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(bonus->HasUpdateBonus());
    EXPECT_EQ(Dialog(eUIClassName::UpdateBonusDialog), nullptr);
    // The claim reached the disk with the coins: a kill now and a new start pays nothing more.
    EXPECT_EQ(engine::SettingsStore::Get().PendingChanges(), 0u);
    // The last version is already stored as 4.2.1, equal to the installed one, so this start does
    // not arm the bonus again.
    TasksMgr::S()->OnStart();
    EXPECT_FALSE(bonus->HasUpdateBonus());
    // A claim with nothing due returns false and leaves the balance alone, so a repeated claim
    // cannot pay twice.
    EXPECT_FALSE(bonus->ClaimBonus(150));
    EXPECT_EQ(data->CoinNum(), coins + 150);
}

TEST_F(VersionTest, ABonusDialogDestroyedWithoutItsClaimEndsItsPopUpOnceAndStaysDue) {
    InstalledVersion("2.0.0");
    // Here a stored older version arms the bonus, 1.9.0 against the installed 2.0.0, so no wins
    // are needed.
    PlayerPrefsMgr::SetString("Task_6_LastVersion", "1.9.0");
    TasksMgr::S()->OnStart();
    int finished = 0;
    TaskUpdateBonus::S()->ShowAppLaunchNotificationUI([&] { ++finished; });
    Frames(2);
    engine::SceneObject* dialog = Dialog(eUIClassName::UpdateBonusDialog);
    ASSERT_NE(dialog, nullptr);
    engine::SceneObject::Destroy(dialog);
    Frames(2);
    // The completion must run even when the dialog is destroyed, or the pop-up that waits for it
    // would never end. Only the claim clears the due flag.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(TaskUpdateBonus::S()->HasUpdateBonus()) << "shown again at the next launch";
}

// ---------------------------------------------------------------------------------------- gating

class GatingTest : public MetaTest {
protected:
    // FunctionMgr outlives the test, so its locks have to be put back. The replaced table source
    // and the stored data go first, then the neutral version is set, and the refresh comes after
    // them so that it does not pick up this test's table or mode.
    void TearDown() override {
        DataManager::SetTableTextSource(nullptr);
        PlayerPrefsMgr::DeleteAllData();
        MvSta::SetABVersionByCloud("1.1.0.0.0");
        FunctionMgr::S()->RefreshVersionByCloud();
        MetaTest::TearDown();
    }
    // The stored A/B version and the reload of the table, as at an entry of the game scene.
    void ABVersion(const std::string& version) {
        // Both places get the version before the refresh, because the mode and the table change
        // only there. In "1.1.0.1.0" the fourth flag turns on gating with the first table, and in
        // "1.1.0.0.1" the fifth selects the second.
        PlayerPrefsMgr::SetString("ab_version", version);
        MvSta::SetABVersionByCloud(version);
        FunctionMgr::S()->RefreshVersionByCloud();
    }
    static void UseTables(std::map<std::string, std::string> tables) {
        playertest::PlayerTest::UseTables(std::move(tables));
    }
    void Level(int level) {
        DataManager* data = DataManager::S();
        data->InitData();
        data->TestUpgradeToLevel(level);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(data->Level(), level);
    }
};

TEST_F(GatingTest, OutsideTheFunctionGuideModeNothingIsLocked) {
    ABVersion("1.1.0.0.0");
    Level(1);
    // Both gating flags are 0, so even a level 1 player has everything open, and the reported
    // opening level is 0 instead of a level from the table.
    for (F f : {F::Shop, F::Bag, F::DailySign, F::DailyTask, F::CityPreview, F::WatchVideo, F::BuyAnimation,
                F::BuyCardFace, F::Animation, F::CardFace, F::CardBack, F::BackGround}) {
        EXPECT_FALSE(FunctionMgr::S()->IsLockFunction(f));
        EXPECT_EQ(FunctionMgr::S()->GetUnLockFunctionLevel(f), 0);
    }
}

TEST_F(GatingTest, AFeatureOpensAtTheLevelOfItsRow) {
    ABVersion("1.1.0.1.0"); // function-guide mode, first table
    EXPECT_FALSE(FunctionMgr::S()->IsFunctionVersion2);
    Level(2);
    FunctionMgr* f = FunctionMgr::S();
    EXPECT_FALSE(f->IsLockFunction(F::Shop));
    EXPECT_TRUE(f->IsLockFunction(F::DailyTask));
    EXPECT_EQ(f->GetUnLockFunctionLevel(F::DailyTask), 3);
    EXPECT_TRUE(f->IsLockFunction(F::Animation));
    // The lock compares the level on each query: DailyTask opens at 3, so it is locked at 2 and
    // open at 3 with no reload of the table.
    DataManager::S()->TestUpgradeToLevel(3);
    EXPECT_FALSE(f->IsLockFunction(F::DailyTask)) << "open as soon as the level is reached";
    EXPECT_TRUE(f->IsLockFunction(F::CityPreview));
    // The shop's "new" marker asks the gating through the data store.
    EXPECT_TRUE(PlayerServiceHooks::Get().isLockFunction) << "connected at start-up";
    EXPECT_TRUE(PlayerServiceHooks::Get().isLockFunction(F::Animation));
    EXPECT_FALSE(PlayerServiceHooks::Get().isLockFunction(F::CardBack));
}

TEST_F(GatingTest, TheSecondTableIsReadWhenTheVersionChangesBetweenStarts) {
    ABVersion("1.1.0.1.0");
    Level(2);
    EXPECT_TRUE(FunctionMgr::S()->IsLockFunction(F::Bag));
    // The level stays at 2, so Bag can open only because the reload has switched tables.
    ABVersion("1.1.0.0.1"); // the fifth flag: the second table
    EXPECT_TRUE(FunctionMgr::S()->IsFunctionVersion2);
    EXPECT_FALSE(FunctionMgr::S()->IsLockFunction(F::Bag));
    EXPECT_EQ(FunctionMgr::S()->GetUnLockFunctionLevel(F::WatchVideo), 6);
}

TEST_F(GatingTest, AMissingOrBrokenTableLocksNothing) {
    // The third text breaks off after a row that would lock ID 3 until level 9. At level 1, a
    // reader that kept such partial rows would report DailySign as locked.
    for (const char* text : {"", "{\"ID\": 3}", "[{\"ID\": 3, \"OpenLevel\": 9", "not json"}) {
        SCOPED_TRACE(text);
        // The text has to be in place before ABVersion, whose refresh reads the table.
        UseTables({{"Function", text}});
        ABVersion("1.1.0.1.0");
        Level(1);
        EXPECT_FALSE(FunctionMgr::S()->IsLockFunction(F::DailySign));
        EXPECT_EQ(FunctionMgr::S()->GetUnLockFunctionLevel(F::DailySign), 0);
    }
    // The same mode with a readable table does lock: ID 3 is DailySign, closed at level 3 and open
    // at 4. So the open results above come from the broken texts and not from gating being off.
    UseTables({{"Function", "[{\"ID\": 3, \"OpenLevel\": 4}]"}});
    ABVersion("1.1.0.1.0");
    Level(3);
    EXPECT_TRUE(FunctionMgr::S()->IsLockFunction(F::DailySign));
    EXPECT_FALSE(FunctionMgr::S()->IsLockFunction(F::Shop)) << "no row: never locked";
    DataManager::S()->TestUpgradeToLevel(4);
    EXPECT_FALSE(FunctionMgr::S()->IsLockFunction(F::DailySign));
}

// ---------------------------------------------------------------------------------- guide records

using GuideTest = GatingTest;
using FG = ConstData::eForceGuides;
using XG = ConstData::eFunctionExtraGuideID;

TEST_F(GuideTest, AForcedGuideIsDueAtItsWinCountUntilFinished) {
    DataManager* data = DataManager::S();
    data->InitData();
    const struct {
        FG guide;
        int dueAt;
    } rows[] = {{FG::ForcePlay, 1}, {FG::ResultDoubleAD, 2}, {FG::InGameSpinFreeAD, 3}};
    for (auto row : rows) {
        for (int wins = 0; wins <= 4; ++wins) {
            Wins(wins);
            // A guide is due at exactly one win count, not from it onwards: ResultDoubleAD is due
            // at 2 wins but not at 1, 3 or 4.
            EXPECT_EQ(data->NeedShowForceGuide(row.guide), wins == row.dueAt)
                << static_cast<int>(row.guide) << " at " << wins;
        }
    }
    EXPECT_FALSE(data->NeedShowForceGuide(FG::DailySignDoubleAD)) << "due only before the first sign-in";
    Wins(2);
    data->FinishForceGuide(FG::ResultDoubleAD);
    data->FinishForceGuide(FG::ResultDoubleAD);
    EXPECT_EQ(PlayerPrefsMgr::GetString("ADGUIDELIST"), "2") << "stored once";
    EXPECT_FALSE(data->NeedShowForceGuide(FG::ResultDoubleAD));
    // ForcePlay is due at one win, so once it is finished here, only the record can keep it from
    // showing.
    Wins(1);
    data->FinishForceGuide(FG::ForcePlay);
    // The list holds the guides' numbers in the order they were finished, separated by commas:
    // ResultDoubleAD as 2, then ForcePlay as 0.
    EXPECT_EQ(PlayerPrefsMgr::GetString("ADGUIDELIST"), "2,0");
    // Kept across an entry of the game scene; forgotten by the developer's clear.
    data->InitData();
    EXPECT_FALSE(data->NeedShowForceGuide(FG::ForcePlay));
    // The clear has to drop both the stored key and the records in memory. The win count is still
    // 1, so ForcePlay is due again at once.
    data->ClearForceGuides();
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("ADGUIDELIST"));
    EXPECT_TRUE(data->NeedShowForceGuide(FG::ForcePlay));
}

TEST_F(GuideTest, TheFunctionExtraGuidesLiveOnlyInTheSecondFunctionTable) {
    DataManager* data = DataManager::S();
    ABVersion("1.1.0.1.0"); // function-guide mode, first table
    data->InitData();
    EXPECT_FALSE(data->NeedShowFunctionExtraGuide(XG::CloseShopPanel));
    data->FinishFunctionExtraGuide(XG::CloseShopPanel);
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("FUNCTIONEXGUIDE_0")) << "nothing written outside the mode";

    ABVersion("1.1.0.0.1");
    // Entering the scene again makes DataManager take up the new mode and forget which guides were
    // loaded.
    data->InitData();
    data->FinishFunctionExtraGuide(XG::CloseBagPanel); // no query since the scene entry: nothing
    EXPECT_FALSE(PlayerPrefsMgr::HasKey("FUNCTIONEXGUIDE_1"));
    // These queries also load the records, which is why the finish calls further down take effect
    // while the one above did not.
    for (int id = 0; id < 6; ++id)
        EXPECT_TRUE(data->NeedShowFunctionExtraGuide(static_cast<XG>(id)));
    // The valid ids run from 0 to 5. End and -1 lie outside them and are answered with false.
    EXPECT_FALSE(data->NeedShowFunctionExtraGuide(XG::End));
    EXPECT_FALSE(data->NeedShowFunctionExtraGuide(static_cast<XG>(-1)));
    data->FinishFunctionExtraGuide(XG::CloseDailyTaskDialog);
    data->FinishFunctionExtraGuide(XG::CloseDailyTaskDialog);
    // Each extra guide has a key of its own ending in its id, here 5, unlike the forced guides'
    // shared list. Finishing twice leaves the value at 1.
    EXPECT_EQ(PlayerPrefsMgr::GetInt("FUNCTIONEXGUIDE_5"), 1);
    EXPECT_FALSE(data->NeedShowFunctionExtraGuide(XG::CloseDailyTaskDialog));
    // The loaded records are dropped here, so the answer below comes from the stored key.
    // CloseShopPanel, which was not finished in this mode, is still due.
    data->InitData(); // read again at the next scene entry
    EXPECT_FALSE(data->NeedShowFunctionExtraGuide(XG::CloseDailyTaskDialog));
    EXPECT_TRUE(data->NeedShowFunctionExtraGuide(XG::CloseShopPanel));
}

} // namespace
