// The analytics report of a magic wand granted by the tool dialog ("magic_change"): how the wand
// was obtained, whether the table had no move left, and the deal's draw mode; other tools and a
// closed dialog report nothing.
#include "app/ShellTestSupport.h"

#include "app/QoGameConfig.h"
#include "native/TAData.h"
#include "shop/UseToolDialog.h"

#include <gtest/gtest.h>

using namespace shelltest;
using Item = ConstData::eItemID;

namespace {

class WandReport : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The tool counts as a fresh installation holds them (none used, none owned).
        PlayerStorageMgr::S()->InitData();
        DataManager::S()->InitData();
        BuildInterface();
        engine::SceneObject::Create("Global")->AddComponent<QoGameConfig>();
        bridge->AnswerWith(
            JavaClasses::kAppConfig, "getGameFunctionSettingFloat",
            [](const engine::JavaArgs& args) { return engine::JavaResult::Float(args.at(1).f); });
        bridge->AnswerWith(
            JavaClasses::kAppConfig, "getGameFunctionSettingBool",
            [](const engine::JavaArgs& args) { return engine::JavaResult::Boolean(args.at(1).b); });
        bridge->AnswerWith(
            JavaClasses::kAppConfig, "getGameFunctionSettingString",
            [](const engine::JavaArgs& args) { return engine::JavaResult::String(args.at(1).s); });
        PlayerPrefsMgr::SetInt(TAData::kNeedSendKey, 1);
        TAData::eventSent.Add(this, [this](const std::string& name, const nlohmann::ordered_json& p) {
            if (name == "magic_change") reports.push_back(p);
        });
    }
    void TearDown() override {
        TAData::eventSent.Remove(this);
        ShellTest::TearDown();
    }
    PlayerStorageMgr& Storage() { return *PlayerStorageMgr::S(); }
    DataManager& Data() { return *DataManager::S(); }
    std::vector<nlohmann::ordered_json> reports;
};

TEST_F(WandReport, EveryGrantedWandIsReportedWithHowItWasObtained) {
    const ItemData* wand = Data().GetItemConfigData(Item::Magic);
    ASSERT_NE(wand, nullptr);
    const int freeUses = wand->freeCount();
    ASSERT_GT(freeUses, 0);
    struct Case {
        const char* name;
        bool lostGame;
        const char* button; // null: the ad layer's reward
        const char* usedType;
        bool isAuto;
    };
    for (Case c : {Case{"free use", false, "ButtonFree", "guide", true},
                   Case{"owned unit", false, "ButtonUseItem", "item", false},
                   Case{"coins", false, "ButtonUseCoin", "coin", false},
                   Case{"coins on a lost table", true, "ButtonUseCoin", "coin", true},
                   Case{"video", false, nullptr, "video", false}}) {
        SCOPED_TRACE(c.name);
        reports.clear();
        // The free case comes first, while no use was taken; the others come after the free uses.
        const int used = Storage().GetItemUsedCount(Item::Magic);
        if (std::string(c.usedType) == "guide")
            ASSERT_EQ(used, 0);
        else if (used < freeUses)
            Storage().AddItemUsedCount(Item::Magic, freeUses - used);
        Storage().AddItemCount(Item::Magic, 1);
        Data().AddCoin(10000, false);
        UseToolDialog* dialog = UseToolDialog::Open(Item::Magic, c.lostGame);
        Frames(2);
        ASSERT_NE(dialog, nullptr);
        if (c.button)
            ASSERT_TRUE(Tap(c.button));
        else
            dialog->OnVideoResult(true);
        Frames(2);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].value("used_type", ""), c.usedType);
        EXPECT_EQ(reports[0].value("is_auto", !c.isAuto), c.isAuto);
        EXPECT_EQ(reports[0].value("game_mode", ""), "1card");
        EXPECT_TRUE(reports[0].contains("game_type"));
        EXPECT_TRUE(reports[0].contains("game_id"));
    }
}

TEST_F(WandReport, OtherToolsAndAClosedDialogReportNothing) {
    UseToolDialog::Open(Item::Shuffle, false);
    Frames(2);
    ASSERT_TRUE(Tap("ButtonFree"));
    UseToolDialog::Open(Item::Magic, true);
    Frames(2);
    ASSERT_TRUE(Tap("ButtonClose"));
    Frames(2);
    EXPECT_TRUE(reports.empty());
}

} // namespace
