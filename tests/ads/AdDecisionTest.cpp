// The ad decision on tables of its own: each gate (switch, open level, no-ads, daily video cap,
// cooldown in seconds and in deals), the fill-policy cell chosen from the no-fill books, the walk
// of a cell against what the native layer has cached (grades, counts, the organic rule), the
// remote keys and their country chain, and the policy texts.
#include "app/PlayerTestSupport.h"

#include "ads/ADMgr.h"
#include "app/QoGameConfig.h"
#include "engine/RecordingBridge.h"
#include "native/JavaClasses.h"
#include "native/NativeTestSupport.h"
#include "native/TAData.h"

#include <gmock/gmock.h>

#include <set>

using engine::JavaArgs;
using engine::JavaResult;
using Kind = ADMgr::AdType;
using JavaClasses::kXkJni;

namespace {

// Ad2CTtype is the letter that fill policy texts use for a type: "i" in "[i:1]" is an
// interstitial, "v" a rewarded video. A letter without a row here, such as q or x, makes the whole
// policy text unreadable.
const char* kAdType = R"([
 {"AdType":"Banner","AdShortType":"bn","Ad2CTtype":"bn","AdEnumName":"Banner"},
 {"AdType":"Interstitial","AdShortType":"fs","Ad2CTtype":"i","AdEnumName":"Interstitial"},
 {"AdType":"RewardedVideo","AdShortType":"rv","Ad2CTtype":"v","AdEnumName":"RewardedVideo"},
 {"AdType":"BBanner","AdShortType":"bb","Ad2CTtype":"b","AdEnumName":"BBanner"},
 {"AdType":"Native","AdShortType":"nt","Ad2CTtype":"n","AdEnumName":"Native"},
 {"AdType":"CrossPromotion","AdShortType":"cp","Ad2CTtype":"c","AdEnumName":"CrossPromotion"}])";
// AdShortType and AdName together make the slot key in remote names: slot 6 is "fs_result", so its
// switch is "is_fs_result". The name alone isn't unique: "sign" is both slot 10 (bb) and slot 29
// (rv).
const char* kTokens =
    R"([{"AdId":1,"AdName":"game","AdShortType":"bn"},{"AdId":6,"AdName":"result","AdShortType":"fs"},
 {"AdId":8,"AdName":"lose","AdShortType":"fs"},{"AdId":10,"AdName":"sign","AdShortType":"bb"},
 {"AdId":26,"AdName":"free","AdShortType":"rv"},{"AdId":29,"AdName":"sign","AdShortType":"rv"},
 {"AdId":32,"AdName":"alt","AdShortType":"fs"},{"AdId":45,"AdName":"house","AdShortType":"cp"}])";
// Only the slots with SupportNoAD give way to a no-ads purchase. Videos leave it out, so slot 26
// still shows for an owner.
const char* kSwitch =
    R"([{"AdId":1,"AdAndroidConfig":true,"SupportNoAD":true},{"AdId":6,"AdAndroidConfig":true,"SupportNoAD":true},
 {"AdId":8,"AdAndroidConfig":true,"SupportNoAD":true},{"AdId":10,"AdAndroidConfig":true,"SupportNoAD":true},
 {"AdId":26,"AdAndroidConfig":true},{"AdId":29,"AdAndroidConfig":true},{"AdId":32,"AdAndroidConfig":true},
 {"AdId":45,"AdAndroidConfig":true}])";
// The values are levels, and the level is one more than the total wins. Slot 6 needs level 3, so
// it is refused at 1 win and opens at 2.
const char* kLevels =
    R"([{"AdId":1,"AdAndroidConfig":2},{"AdId":6,"AdAndroidConfig":3},{"AdId":8,"AdAndroidConfig":3},
 {"AdId":10,"AdAndroidConfig":2},{"AdId":26,"AdAndroidConfig":1},{"AdId":29,"AdAndroidConfig":1},
 {"AdId":32,"AdAndroidConfig":1},{"AdId":45,"AdAndroidConfig":1}])";
// A text is "mode:value": mode 1 waits that many seconds, mode 2 that many deals.
const char* kCoolDownPolicy =
    R"([{"Name":"share","AdAndroidConfig":"1:60"},{"Name":"deal2","AdAndroidConfig":"2:2"}])";
// Shows are booked under the policy name, not the slot, which is why slots 6 and 8 block each
// other. Slot 26 has no row and so no cooldown.
const char* kCoolDown = R"([{"AdId":6,"AdAndroidConfig":"share"},{"AdId":8,"AdAndroidConfig":"share"},
 {"AdId":29,"AdAndroidConfig":"deal2"}])";
// A text is a chain of cells in brackets with intervals between them, counted in no-fill deals.
// fs3 uses its first cell for counts 0 and 1, the second from 2, the third from 2 + 3 = 5. An
// entry is letter:grade, with an optional third number for how many ads must be cached.
const char* kFill =
    R"([{"Name":"fs3","AdAndroidConfig":"[i:1]-2-[i:2]-3-[i:4]"},{"Name":"fs1","AdAndroidConfig":"[i:0]"},
 {"Name":"rv","AdAndroidConfig":"[v:1,i:0]"},{"Name":"rvcount","AdAndroidConfig":"[v:1:3,v:2:3]"},
 {"Name":"bb","AdAndroidConfig":"[b:0,n:0]"},{"Name":"broken","AdAndroidConfig":"[x:1]"}])";
// The fallback by short type, used when a slot has no entry of its own. Slots 6 and 8 both get fs3
// from it and thus share one no-fill book.
const char* kBaseFill = R"([{"AdShortType":"fs","Country":"ALL","AdAndroidConfig":"fs3"},
 {"AdShortType":"rv","Country":"ALL","AdAndroidConfig":"rv"},{"AdShortType":"bb","Country":"ALL","AdAndroidConfig":"bb"}])";
// Entries for single slots, which win over the short type's entry. They match on name and short
// type together, so the "sign" row reaches slot 29 but not the big banner of slot 10.
const char* kTokensFill = R"([{"AdName":"alt","AdShortType":"fs","Country":"ALL","AdAndroidConfig":"fs1"},
 {"AdName":"sign","AdShortType":"rv","Country":"ALL","AdAndroidConfig":"rvcount"}])";

// Holds the fake device state (remote keys, cached ads, purchase, install kind, country) that the
// bridge answers from. A test changes a member and the next decision sees it, with no need to
// rebuild the config or the manager.
class AdDecisionTest : public playertest::PlayerTest {
public:
    using PlayerTest::Storage;

protected:
    void SetUp() override {
        PlayerTest::SetUp();
        nativetest::ResetNativeState();
        // The empty tables leave those settings at their defaults: one required ad, and -1 for the
        // platform filter. Tests set the remote key where they need another value.
        UseTables({{"AdType", kAdType},
                   {"AdTokens", kTokens},
                   {"AdS3Switch", kSwitch},
                   {"AdS3OpenLevel", kLevels},
                   {"AdS3Delay", "[]"},
                   {"AdS3RequireNums", "[]"},
                   {"AdS3CoolDownPolicy", kCoolDownPolicy},
                   {"AdS3CoolDown", kCoolDown},
                   {"AdS3FillPolicy", kFill},
                   {"AdS3BaseFill", kBaseFill},
                   {"AdS3TokensFill", kTokensFill},
                   {"AdS3PlatformFilter", "[]"}});
        bridge = std::make_shared<engine::RecordingBridge>();
        engine::JavaBridge::Set(bridge);
        const char* cfg = JavaClasses::kAppConfig;
        // The answers capture this and look the key up at call time. A key that isn't in remote
        // gives back the caller's own default, a[1], so the table value stays in force.
        bridge->AnswerWith(cfg, "getGameFunctionSettingString", [this](const JavaArgs& a) {
            auto it = remote.find(a[0].s.value_or(""));
            return JavaResult::String(it != remote.end() ? std::optional(it->second.get<std::string>())
                                                         : a[1].s);
        });
        bridge->AnswerWith(cfg, "getGameFunctionSettingBool", [this](const JavaArgs& a) {
            auto it = remote.find(a[0].s.value_or(""));
            return JavaResult::Boolean(it != remote.end() ? it->second.get<bool>() : a[1].b);
        });
        // Numbers must be stored in remote as JSON numbers, while names and policy texts must be
        // strings: get<> throws on a type it can't convert.
        bridge->AnswerWith(cfg, "getGameFunctionSettingFloat", [this](const JavaArgs& a) {
            auto it = remote.find(a[0].s.value_or(""));
            return JavaResult::Float(it != remote.end() ? it->second.get<float>() : a[1].f);
        });
        // The call passes the grade first and the placement second, while the set is keyed by
        // placement and then grade.
        bridge->AnswerWith(kXkJni, "hasAdWithGrades", [this](const JavaArgs& a) {
            return JavaResult::Boolean(cached.count({a[1].s.value_or(""), static_cast<int>(a[0].i)}) != 0);
        });
        // The same count for whatever placement is asked. At its default of 1 a slot that requires
        // two ads finds too few, even with a grade cached.
        bridge->AnswerWith(kXkJni, "cacheCount",
                           [this](const JavaArgs&) { return JavaResult::Int32(interCache); });
        // Counts are kept by grade alone, and a grade without an entry counts as 0. Cache()
        // doesn't touch them, so a cell with a required count needs gradeCounts set as well.
        bridge->AnswerWith(kXkJni, "cacheCountWithGrades", [this](const JavaArgs& a) {
            auto it = gradeCounts.find(static_cast<int>(a[1].i));
            return JavaResult::Int32(it == gradeCounts.end() ? 0 : it->second);
        });
        bridge->AnswerWith(JavaClasses::kNimboIap, "isIAPNoAD",
                           [this](const JavaArgs&) { return JavaResult::Boolean(noAds); });
        bridge->AnswerWith(JavaClasses::kNimboAdjust, "isOrganic",
                           [this](const JavaArgs&) { return JavaResult::Boolean(organic); });
        bridge->AnswerWith(kXkJni, "getCountryCode",
                           [this](const JavaArgs&) { return JavaResult::String(country); });
        // Created after the tables and the bridge are in place, since the config draws on both.
        config =
            engine::Handle<QoGameConfig>(engine::SceneObject::Create("Global")->AddComponent<QoGameConfig>());
        ads = ADMgr::S();
        // The manager's cooldown and no-fill books would otherwise carry over from one test to the
        // next, so they are cleared here and again in TearDown.
        ads->ResetForTests();
        Enter();
        // Five wins is level 6, above the highest open level in the tables (3), so no slot is
        // refused for its level unless a test lowers the wins or raises the level.
        Wins(5);
    }
    // The bridge is taken out before the fixture goes away because its answers hold a pointer to
    // the fixture. The base class is torn down last, the reverse of SetUp.
    void TearDown() override {
        ads->ResetForTests();
        engine::JavaBridge::Set(nullptr);
        nativetest::ResetNativeState();
        PlayerTest::TearDown();
    }

public:
    // Sets the total rather than adding to it.
    void Wins(int wins) { Storage().totalWinCount(wins); }
    // The play count serves as the deal number, both for cooldowns in deals and for the no-fill
    // books. It is set, not added to.
    void Plays(int plays) { Storage().totalPlayCount(plays); }
    // Makes hasAdWithGrades true for exactly this grade; a higher or lower grade of the same
    // placement stays uncached.
    void Cache(const std::string& placement, int grade) { cached.insert({placement, grade}); }
    // Whole seconds, the unit in which the tests write m_lastAppearTimes.
    int64_t Now() { return static_cast<int64_t>(std::floor(engine::Time::UnixNow())); }

    std::shared_ptr<engine::RecordingBridge> bridge;
    engine::Handle<QoGameConfig> config;
    ADMgr* ads = nullptr;
    std::map<std::string, nlohmann::json> remote;
    std::set<std::pair<std::string, int>> cached;
    std::map<int, int> gradeCounts;
    int interCache = 1;
    bool noAds = false;
    // Organic by default, so a video slot can't fall back to an interstitial until a test turns
    // this off.
    bool organic = true;
    std::string country = "DE";
};

} // namespace

// Runs every gate as a row of one table. CoolDownTime is the answer whenever a gate refuses, not
// just for a real cooldown; None means the gates let the slot through but no suitable ad was
// cached.
TEST_F(AdDecisionTest, GatesOfEachSlotKind) {
    // The grades match what the slots' first cells ask for: i:1 for slot 6, v:1 for slot 26 and
    // b:0 for slot 10.
    Cache("fullscreen_0", 1);
    Cache("rewardedvideo_0", 1);
    Cache("bbanner_0", 0);
    struct Case {
        const char* what;
        std::function<void(AdDecisionTest&)> setup;
        int slot;
        Kind expected;
    };
    auto interstitial = [](ADMgr& a, int s) { return a.GetInterstitialADType(s); };
    auto video = [](ADMgr& a, int s) { return a.GetVideoADType(s); };
    auto bbanner = [](ADMgr& a, int s) { return a.GetBBannerType(s); };
    auto banner = [](ADMgr& a, int s) { return a.GetBannerType(s); };
    struct Row {
        Case c;
        std::function<Kind(ADMgr&, int)> decide;
    };
    std::vector<Row> rows = {
        {{"interstitial shows", [](auto&) {}, 6, Kind::Interstitial}, interstitial},
        {{"switched off remotely", [](auto& t) { t.remote["is_fs_result"] = false; }, 6, Kind::CoolDownTime},
         interstitial},
        {{"below the open level", [](auto& t) { t.Wins(1); }, 6, Kind::CoolDownTime}, interstitial},
        {{"at the open level", [](auto& t) { t.Wins(2); }, 6, Kind::Interstitial}, interstitial},
        {{"remote open level", [](auto& t) { t.remote["st_fs_result"] = 7.0; }, 6, Kind::CoolDownTime},
         interstitial},
        {{"no-ads owned", [](auto& t) { t.noAds = true; }, 6, Kind::CoolDownTime}, interstitial},
        {{"nothing cached", [](auto& t) { t.cached.clear(); }, 6, Kind::None}, interstitial},
        {{"too few cached", [](auto& t) { t.remote["rn_fs_result"] = 2.0; }, 6, Kind::None}, interstitial},
        {{"video shows", [](auto&) {}, 26, Kind::RewardedVideo}, video},
        {{"video ignores no-ads", [](auto& t) { t.noAds = true; }, 26, Kind::RewardedVideo}, video},
        {{"daily video cap",
          [](auto& t) {
              // The cap is reached at equality: 2 watched of 2 refuses, while 2 of 3 in the next
              // case still shows.
              t.remote["st_onedaymaxvideo"] = 2.0;
              t.Storage().todayWatchVideoCount(2);
          },
          26, Kind::CoolDownTime},
         video},
        {{"below the cap",
          [](auto& t) {
              t.remote["st_onedaymaxvideo"] = 3.0;
              t.Storage().todayWatchVideoCount(2);
          },
          26, Kind::RewardedVideo},
         video},
        {{"big banner", [](auto&) {}, 10, Kind::BBanner}, bbanner},
        {{"native when no big banner",
          [](auto& t) {
              // The cell is [b:0,n:0], so with the big banner gone the walk goes on to its second
              // entry.
              t.cached.clear();
              t.Cache("native_0", 0);
          },
          10, Kind::Native},
         bbanner},
        {{"big banner and no-ads", [](auto& t) { t.noAds = true; }, 10, Kind::CoolDownTime}, bbanner},
        {{"big banner, nothing", [](auto& t) { t.cached.clear(); }, 10, Kind::None}, bbanner},
        {{"banner", [](auto&) {}, 1, Kind::Banner}, banner},
        {{"banner below level", [](auto& t) { t.Wins(0); }, 1, Kind::CoolDownTime}, banner},
        {{"banner and no-ads", [](auto& t) { t.noAds = true; }, 1, Kind::CoolDownTime}, banner},
    };
    // All rows share one fixture, so each row's changes are undone before the next. A new row that
    // alters other state must have it restored here too. The reset also drops the no-fill books
    // that the "nothing cached" rows write.
    for (auto& r : rows) {
        auto savedCache = cached;
        r.c.setup(*this);
        EXPECT_EQ(r.decide(*ads, r.c.slot), r.c.expected) << r.c.what;
        remote.clear();
        cached = savedCache;
        noAds = false;
        Wins(5);
        Storage().todayWatchVideoCount(0);
        ads->ResetForTests();
    }
}

TEST_F(AdDecisionTest, CooldownInSecondsIsSharedAndInDealsCountsDeals) {
    Cache("fullscreen_0", 1);
    Cache("rewardedvideo_0", 1);
    // Slots 6 and 8 share "share" (1:60): a show under one refuses the other for 60 s.
    ads->m_lastAppearTimes["share"] = Now() - 30;
    EXPECT_EQ(ads->GetInterstitialADType(8), Kind::CoolDownTime);
    // 60 s of cooldown less the 30 s already gone.
    EXPECT_EQ(ads->GetCoolDownTime(6), 30);
    ads->m_lastAppearTimes["share"] = Now() - 60;
    // The wait is over at exactly 60 s, not one second after.
    EXPECT_EQ(ads->GetInterstitialADType(8), Kind::Interstitial);
    // A remote name with its own text makes a new policy: 1:10 lets it pass after 10 s.
    ads->m_lastAppearTimes["quick"] = Now() - 15;
    // The remote name takes the place of "share" for slot 8 only, so the show booked under "share"
    // no longer matters to it.
    remote["cd_fs_lose"] = "quick";
    remote["ad_policy_cd_quick"] = "1:10";
    EXPECT_EQ(ads->GetInterstitialADType(8), Kind::Interstitial);
    // The text is read anew for each decision: the same show, 15 s ago, passes 1:10 but not 1:20.
    remote["ad_policy_cd_quick"] = "1:20";
    EXPECT_EQ(ads->GetInterstitialADType(8), Kind::CoolDownTime);
    // "deal2" on slot 29 (2:2): refused in the deal of the show and the next, open two deals later.
    Plays(10);
    // Booked in deal 10 with a wait of 2, so 10 and 11 are refused and 12 is the first open deal.
    ads->m_lastAppearDeals["deal2"] = 10;
    for (auto [plays, expected] : std::vector<std::pair<int, Kind>>{
             {10, Kind::CoolDownTime}, {11, Kind::CoolDownTime}, {12, Kind::RewardedVideo}}) {
        Plays(plays);
        // Slot 29's cell starts with v:1:3 and needs three cached videos. Giving it three leaves
        // the cooldown as the sole reason for a refusal.
        gradeCounts[1] = 3;
        EXPECT_EQ(ads->GetVideoADType(29), expected) << plays;
    }
}

TEST_F(AdDecisionTest, CellChoiceFollowsTheNoFillDealsOfThePolicy) {
    // fs3: cells A, B, C with intervals 2 and 3; nothing cached, so every decision is a no-fill.
    struct Row {
        int storedCount;
        const char* cell;
    };
    // The counts sit on both sides of the limits: 1 and 2 around the first (2), 4 and 5 around the
    // second (2 + 3). At 40 the last cell stays in use, as there is nothing after it. Cells are
    // reported counting from 1.
    for (Row r : {Row{0, "1"}, Row{1, "1"}, Row{2, "2"}, Row{4, "2"}, Row{5, "3"}, Row{40, "3"}}) {
        // The stored deal must equal the play count set below, or the count could move on before
        // the cell is chosen.
        ads->m_interLastNoFillDeal["fs3"] = 7;
        ads->m_interNoFillDeals["fs3"] = r.storedCount;
        Plays(7); // the same deal: the count is what is stored
        EXPECT_EQ(ads->GetUsingFullADPolicyIndexInTest(6), r.cell) << r.storedCount;
    }
    EXPECT_EQ(ads->GetUsingFullADPolicyIndexInTest(32), "1") << "a single cell";
    EXPECT_EQ(ads->GetUsingADPolicyIndexInTest(1), "nil") << "a banner has no policy";

    // The first deal ever writes nothing; a no-fill in a later deal counts one more deal each.
    ads->ResetForTests();
    // Deal 0 still decides and answers None, but leaves the book empty.
    Plays(0);
    EXPECT_EQ(ads->GetInterstitialADType(6), Kind::None);
    EXPECT_TRUE(ads->m_interLastNoFillDeal.empty());
    Plays(1);
    ads->GetInterstitialADType(6);
    // Slot 8 shares fs3, so without the check for the same deal this second ask would count deal 1
    // twice.
    ads->GetInterstitialADType(8); // the same policy and deal: no change
    EXPECT_EQ(ads->m_interLastNoFillDeal["fs3"], 1);
    // The first booked deal only sets the starting point. Deals 2 and 3 then raise the count to 1
    // and 2, which is where the second cell begins.
    EXPECT_EQ(ads->m_interNoFillDeals["fs3"], 0);
    for (int deal = 2; deal <= 3; ++deal) {
        Plays(deal);
        ads->GetInterstitialADType(6);
    }
    EXPECT_EQ(ads->m_interNoFillDeals["fs3"], 2);
    EXPECT_EQ(ads->GetUsingFullADPolicyIndexInTest(6), "2");
    // Cell B asks for grade 2: with it cached the decision fills.
    Cache("fullscreen_0", 2);
    // Only grade 2 is cached, so the first cell, [i:1], would still find nothing. The fill shows
    // that the decision really moved on to the second cell.
    EXPECT_EQ(ads->GetInterstitialADType(6), Kind::Interstitial);
}

TEST_F(AdDecisionTest, VideoCellWalkHonoursOrganicInstallsAndCounts) {
    // rv = [v:1, i:0]: no video cached, an interstitial cached.
    Cache("fullscreen_0", 0);
    // The organic rule is checked during the walk, not as a gate, so the refusal comes out as None
    // rather than CoolDownTime.
    organic = true;
    EXPECT_EQ(ads->GetVideoADType(26), Kind::None) << "an organic install never gets an interstitial";
    organic = false;
    EXPECT_EQ(ads->GetVideoADType(26), Kind::Interstitial);
    // rvcount = [v:1:3, v:2:3]: grade 1 has 2 cached, grade 2 has 1: together 3.
    Cache("rewardedvideo_0", 1);
    Cache("rewardedvideo_0", 2);
    gradeCounts = {{1, 2}};
    EXPECT_EQ(ads->GetVideoADType(29), Kind::None);
    gradeCounts = {{1, 2}, {2, 1}};
    EXPECT_EQ(ads->GetVideoADType(29), Kind::RewardedVideo);
    // This answer is true for whichever grade is asked, so the result is that of the cell's first
    // entry, v:1. Grade 1 is Hight.
    bridge->Answer(kXkJni, "hasRewardedVideoWithGrades", JavaResult::Boolean(true));
    EXPECT_EQ(ads->GetVideoADGrade(29), ADMgr::AdGrade::Hight);
}

// Sets the remote keys from the least to the most specific, so each step shows the new key
// overriding the one before it.
TEST_F(AdDecisionTest, FillPolicyNameComesByCountryThenAllThenCommon) {
    auto name = [&](int slot) {
        auto p = config->GetAdFillPolicy(slot);
        // A null policy is turned into "none" so that it can be compared like a name.
        return p ? p->policyName : std::string("none");
    };
    EXPECT_EQ(name(6), "fs3") << "the short type's common entry for all countries";
    remote["fill_fs_result_ALL"] = "fs1";
    EXPECT_EQ(name(6), "fs1");
    remote["fill_fs_result_DE"] = "fs3";
    EXPECT_EQ(name(6), "fs3") << "the device's country wins";
    // There is no key for US, so the lookup drops back to the ALL entry; the DE key is still set
    // but no longer applies.
    country = "US";
    EXPECT_EQ(name(6), "fs1");
    // A table policy is the same record every time; a remote text makes a new one each call.
    EXPECT_EQ(config->GetAdFillPolicy(6).get(), config->GetAdFillPolicy(6).get());
    // The remote text replaces the table's text but keeps the name. The two cells checked below
    // prove it was used, since fs1 has one cell in the table.
    remote["ad_policy_fill_fs1"] = "[v:1]-2-[i:0]";
    auto a = config->GetAdFillPolicy(6), b = config->GetAdFillPolicy(6);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->policyName, "fs1");
    EXPECT_EQ(a->sortedAdPolicieCells.size(), 2u);
    // A name without any text gives no policy: no fill, and no book is written.
    remote["ad_policy_fill_fs1"] = "";
    // The name is taken from the ALL key without checking that it exists, so "ghost" isn't
    // replaced by the common fs3 entry. It has neither a table row nor a remote text.
    remote["fill_fs_result_ALL"] = "ghost";
    EXPECT_EQ(name(6), "none");
    Plays(3);
    EXPECT_EQ(ads->GetInterstitialADType(6), Kind::None);
    // The books are keyed by policy name, so without a policy there is nothing to count the
    // no-fill under, even in a deal past 0.
    EXPECT_TRUE(ads->m_interLastNoFillDeal.empty());
}

TEST_F(AdDecisionTest, PolicyTextsParseOrBecomeNoPolicy) {
    testsupport::LogCapture log;
    // Gives -1 for a refused text, which keeps it apart from any real number of cells.
    auto cells = [&](const std::string& text) {
        auto p = config->ParseStrToAdFillPolicy(text);
        return p ? static_cast<int>(p->sortedAdPolicieCells.size()) : -1;
    };
    // Empty brackets are a valid policy of one cell with no entries, unlike an unreadable text,
    // which gives no policy at all.
    EXPECT_EQ(cells("[]"), 1);
    EXPECT_TRUE(config->ParseStrToAdFillPolicy("[]")->sortedAdPolicieCells[0].sortedAdTypes.empty());
    EXPECT_EQ(cells("[i:1]"), 1);
    // Intervals stand between cells, so a single cell has none.
    EXPECT_EQ(config->ParseStrToAdFillPolicy("[i:1]")->policyIntervals.size(), 0u);
    EXPECT_EQ(cells("[v:1,v:2]-3-[v:4:2,i:1]"), 2);
    auto p = config->ParseStrToAdFillPolicy("[v:1,v:2]-3-[v:4:2,i:1]");
    // The optional third number is stored by ad type, while grades are stored by position: index 1
    // is the i:1 entry.
    EXPECT_EQ(p->sortedAdPolicieCells[1].adRequireNums.at(Kind::RewardedVideo), 2);
    EXPECT_EQ(p->sortedAdPolicieCells[1].sortedAdGrades[1], ADMgr::AdGrade::Hight);
    // In turn: no text, an unknown letter, a grade that isn't a number, an interval that isn't a
    // number, a required count of 0, and an entry without a grade. One bad part refuses the whole
    // text.
    for (const char* bad : {"", "[q:1]", "[i:x]", "[i:1]-x-[i:2]", "[i:1:0]", "[i]"})
        EXPECT_EQ(cells(bad), -1) << bad;
    // Reads the same bad text a second time, so that the line count below can show that the repeat
    // isn't logged again.
    EXPECT_EQ(cells("[q:1]"), -1);
    int lines = 0;
    for (auto& r : log.Records())
        if (r.message.find("\"[q:1]\"") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1) << "one line per bad text, however often it is read";
    // A trailing interval keeps the last cell once the count is past it.
    remote["ad_policy_fill_fs3"] = "[i:1]-2-[i:2]-3";
    ads->m_interLastNoFillDeal["fs3"] = 4;
    ads->m_interNoFillDeals["fs3"] = 99;
    Plays(4);
    EXPECT_EQ(ads->GetUsingFullADPolicyIndexInTest(6), "2");
    // Cooldown texts.
    QoGameConfig::AdCoolDownPolicy::Type type;
    float value = 0;
    EXPECT_TRUE(QoGameConfig::ParseCoolDownText("2:2", type, value));
    EXPECT_EQ(type, QoGameConfig::AdCoolDownPolicy::Type::Deals);
    EXPECT_FALSE(QoGameConfig::ParseCoolDownText("1:x", type, value));
    // A failed parse still writes the type: it held Deals from the call before and is now None.
    EXPECT_EQ(type, QoGameConfig::AdCoolDownPolicy::Type::None);
    EXPECT_FALSE(QoGameConfig::ParseCoolDownText("1:2:3", type, value));
}

TEST_F(AdDecisionTest, AnAdTableNestedTooDeepIsRefusedBeforeItIsParsed) {
    // The shipped cooldown table replaced by one nested 200,000 deep: read as empty, with a line.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // All tables are given again, with AdS3CoolDown as the one difference, so any change in
    // behaviour comes from that table.
    UseTables({{"AdType", kAdType},
               {"AdTokens", kTokens},
               {"AdS3Switch", kSwitch},
               {"AdS3OpenLevel", kLevels},
               {"AdS3Delay", "[]"},
               {"AdS3RequireNums", "[]"},
               {"AdS3CoolDownPolicy", kCoolDownPolicy},
               {"AdS3CoolDown", deep},
               {"AdS3FillPolicy", kFill},
               {"AdS3BaseFill", kBaseFill},
               {"AdS3TokensFill", kTokensFill},
               {"AdS3PlatformFilter", "[]"}});
    // Starts before the new config is created, so that a warning logged while the tables load is
    // caught.
    testsupport::LogCapture log;
    auto fresh =
        engine::Handle<QoGameConfig>(engine::SceneObject::Create("Global")->AddComponent<QoGameConfig>());
    // The config made in SetUp still exists. This makes sure the new one has taken over as the
    // current one before its values are checked.
    ASSERT_EQ(QoGameConfig::Current(), fresh.Get());
    // Slot 6 would be "share" with the normal table. A slot without a row still gets a policy
    // object, with an empty name, so the result can be read without a null check.
    EXPECT_EQ(fresh->GetAdCoolDownPolicy(6)->cdName, "") << "no cooldown row is read";
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "ad table AdS3CoolDown is unreadable (JSON nested deeper"));
    EXPECT_EQ(fresh->GetAdSlotKey(6), "fs_result") << "the other tables read as before";
    // Slot 29 loses "deal2" as well: the table is dropped as a whole, not row by row.
    EXPECT_EQ(fresh->GetAdCoolDownPolicy(29)->cdName, "");
}

TEST_F(AdDecisionTest, SlotGettersAndThemes) {
    EXPECT_EQ(config->GetAdRequireNums(26), 1) << "no row and no key: 1";
    EXPECT_EQ(config->GetAdPlatformFilter(6), -1);
    // The platform filter is read as a string setting, so the number is given as text.
    remote["pf_fs_result"] = "0";
    EXPECT_EQ(config->GetAdPlatformFilter(6), 0);
    // Compares the count of string reads before and after, since a value alone wouldn't show
    // whether the remote setting had been asked.
    const size_t reads = bridge->Count(JavaClasses::kAppConfig, "getGameFunctionSettingString");
    EXPECT_TRUE(config->GetNativeThemeById(2));
    EXPECT_EQ(bridge->Count(JavaClasses::kAppConfig, "getGameFunctionSettingString"), reads)
        << "theme 2 is built in and never read remotely";
    remote["native_theme3"] = "{}";
    EXPECT_FALSE(config->GetNativeThemeById(3)) << "two characters are no theme";
    auto theme1 = nlohmann::ordered_json::parse(*config->GetNativeThemeById(1));
    EXPECT_EQ(theme1["layout"]["header"], 0.1);
    EXPECT_FALSE(theme1["color"].contains("cta_bg"));
}

TEST_F(AdDecisionTest, AnInterstitialAskAlwaysSendsAdShouldShow) {
    PlayerPrefsMgr::SetInt(TAData::kNeedSendKey, 1);
    remote["is_fs_result"] = false;
    // The switch refuses the slot, yet the event below is still sent: it records the ask, not the
    // outcome.
    EXPECT_FALSE(ads->AskForAnInterstitial(6, true));
    auto sent = bridge->CallsOf(JavaClasses::kTA, "track");
    // An assert rather than an expect, because the next line reads the first element.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ToString(), R"(track("ad_should_show","{"ad_position":6,"ad_type":"fullscreen"}"))");
    // A no-fill with the record flag reports a missed interstitial.
    remote.clear();
    // With the switch back on the gates pass, and nothing is cached, so this is a real no-fill.
    // The count below covers both asks: the one refused by the switch reported no miss.
    EXPECT_FALSE(ads->AskForAnInterstitial(6, true));
    EXPECT_EQ(bridge->Count(JavaClasses::kMorvelSta, "onAdPresentByToken"), 1u);
}
