// How a card tutorial's script ends, played on the screen of scene "game": the first deal stays on
// the table without touch input when its steps run out, another deal opens the done dialog, and a
// step naming HandleQuitGuide opens it for the first deal.
#include "table/TableDriver.h"

#include "app/Boot.h"
#include "app/DataManager.h"
#include "app/UIMgr.h"
#include "engine/Files.h"
#include "engine/RecordingBridge.h"
#include "engine/Time.h"
#include "engine/ui/UiTest.h"
#include "table/GuideParser.h"

#include "meta/TaskDailySign.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace tabletest;

namespace {

constexpr double kDay1Noon = 1710072000.0;

std::string ReadAsset(const std::string& name) {
    auto text = engine::Files::ReadFile(std::string(SOLITAIRE_SOURCE_DIR_PATH) + "/assets/bundles/pz_datas/" +
                                        name + ".json");
    return text.value_or("");
}

// The shipped taught table under another id and another step list.
std::string Deal(int gid, const std::string& steps) {
    nlohmann::json deals = nlohmann::json::parse(ReadAsset("GuideDeals"));
    nlohmann::json deal = deals.at(0);
    deal["gid"] = gid;
    deal["steps"] = steps;
    return nlohmann::json::array({deal}).dump();
}

// A welcome text, and a step that asks the table engine for the done dialog.
constexpr const char* kSteps = R"([{"step": 1, "cards": 0, "hint": "GuideWelcome", "src": 0, "des": 0},
                                   {"step": 2, "cards": 0, "method": "HandleQuitGuide"}])";

class TutorialScriptEnd : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        bridge = std::make_shared<engine::RecordingBridge>();
        engine::JavaBridge::Set(bridge);
        wall = std::make_shared<engine::ManualWallClock>(kDay1Noon, 0);
        engine::Time::SetWallClock(wall);
        DataManager::SetTableFolder(std::string(SOLITAIRE_SOURCE_DIR_PATH) + "/assets/bundles/pz_datas");
        TaskDailySign().SetTodayIsSigned(1);
        Boot::RegisterContent();
        World().LoadScene("game");
        Frames(90);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
    }
    void TearDown() override {
        // The script the rest of the program reads is the shipped one.
        GuideParser::Parse(ReadAsset("GuideDeals"), ReadAsset("GuideSteps"));
        engine::JavaBridge::Set(nullptr);
        engine::Time::SetWallClock(nullptr);
        TableTest::TearDown();
    }
    bool DoneDialogOpen() {
        return UIMgr::Current()->GetOpenedDialogByName(Kestrel::eUIClassName::TutorialDoneDialog) != nullptr;
    }
    std::shared_ptr<engine::RecordingBridge> bridge;
    std::shared_ptr<engine::ManualWallClock> wall;
};

TEST_F(TutorialScriptEnd, TheFirstDealEndsOnlyThroughItsQuitStep) {
    struct Case {
        const char* name;
        int gid;
        const char* steps;
        bool doneDialog;
    };
    for (Case c :
         {Case{"first deal, steps run out", 1, "1", false}, Case{"another deal, steps run out", 2, "1", true},
          Case{"first deal with its quit step", 1, "1,2", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GuideParser::Parse(Deal(c.gid, c.steps), kSteps));
        GameMgr* mgr = GameMgr::S();
        mgr->ShowTutorial();
        ASSERT_TRUE(gm->m_guideDeal);
        for (int i = 0; i < 900 && !DoneDialogOpen() && (gm->m_guideStep || gm->m_guideStepIndex == 0); ++i)
            Frame();
        Frames(120); // the welcome text has ended; give a dialog time to open
        EXPECT_EQ(DoneDialogOpen(), c.doneDialog);
        if (c.doneDialog) {
            ASSERT_TRUE(engine::UiTest::TapButton("ButtonOK"));
            Frames(90);
            EXPECT_FALSE(gm->IsTutorialTable()) << "the done dialog leads to an ordinary deal";
            EXPECT_EQ(gm->allCards.size(), 52u);
            continue;
        }
        EXPECT_TRUE(mgr->isInTutorial);
        EXPECT_TRUE(gm->IsTutorialTable()) << "the taught table stays";
        EXPECT_FALSE(gm->m_guideStep) << "the script is over";
        for (auto& h : gm->allCards) {
            if (Card* card = h.Get()) {
                EXPECT_FALSE(card->cardCollider->Enabled()) << "no card can be touched";
            }
        }
        // Out of it for the next case, as the done dialog's button would.
        gm->HideTutorial();
        Frames(90);
    }
}

} // namespace
