// Remote configuration: every getter's key and built-in default, the int, string and 64-bit reads,
// the A/B flags, the country fallback of the win-deal lists, the bracketed lists and the change map.
#include "NativeTestSupport.h"

#include "app/QoGameConfig.h"
#include "native/DesktopSdk.h"

#include <gmock/gmock.h>

#include <climits>

using namespace nativetest;
using testsupport::LogCapture;

namespace {

class ConfigTest : public NativeTest {
protected:
    // The order matters: the SDK must exist before Device writes to it, and the bridge is in place
    // before the component is added, so whatever the component reads from then on comes from this
    // SDK. The country DE is what keys and lists such as "WinDealIntervals_A_DE" and "[DE:4]"
    // below rely on.
    void SetUp() override {
        NativeTest::SetUp();
        sdk = std::make_shared<desktop::DesktopSdk>("");
        Device("DE", false);
        engine::JavaBridge::Set(sdk);
        auto* global = engine::SceneObject::Create("Global");
        config = engine::Handle<QoGameConfig>(global->AddComponent<QoGameConfig>());
    }
    // Sends all three settings on each call, so leaving out billing switches it on again. Remote
    // values set earlier stay as they are.
    void Device(const std::string& country, bool organic, bool billing = true) {
        sdk->SetDeveloperSettings({{"country", country}, {"organic", organic}, {"iap_supported", billing}});
    }
    // The JSON type is kept, so a test can answer the same key with a number, a text or a bool.
    void Set(const std::string& key, const nlohmann::json& value) { sdk->SetRemoteValue(key, value); }
    // Dereferences without a null check, so it may only be used while the component is alive.
    QoGameConfig& Config() { return *QoGameConfig::current(); }

    std::shared_ptr<desktop::DesktopSdk> sdk;
    // Lets the last test compare current() with the component made here and reach its owner to
    // destroy it.
    engine::Handle<QoGameConfig> config;
};

// Turns a getter's result into text so that one table can hold bool, string, float and int
// getters. The bool branch comes first because std::to_string would show true as "1".
// Floating-point values go through Num, since std::to_string would write 60 as "60.000000".
template <class T> std::string Show(const T& v) {
    if constexpr (std::is_same_v<T, bool>)
        return v ? "true" : "false";
    else if constexpr (std::is_same_v<T, std::string>)
        return v;
    else if constexpr (std::is_floating_point_v<T>)
        return Num(v);
    else
        return std::to_string(v);
}

// The override is what the remote side answers; builtIn and overridden are the texts that Show
// must give without and with that answer.
struct GetterRow {
    const char* key;
    nlohmann::json override;
    std::function<std::string(QoGameConfig&)> get;
    std::string builtIn;
    std::string overridden;
};

// The lambda captures nothing and takes the component as its argument, so the table can be built
// without tying a row to one instance.
#define GETTER(name) [](QoGameConfig& c) { return Show(c.name()); }

} // namespace

TEST_F(ConfigTest, EveryGetterReadsItsKeyWithItsBuiltInDefault) {
    // In each row the two expected texts differ, so a getter that read another key would still
    // show its built-in value and fail. The country rows depend on the fixture's device: "[DE]"
    // hides the rating prompt and "[DE:4]" gives 4, while "[ALL:8]" would match in any country.
    const std::vector<GetterRow> rows = {
        {"01_CurrentVersion", "2.3.0", GETTER(GetCurrentVersion), "1.0.0", "2.3.0"},
        {"01_ForceUpdateMinVersion", "1.5.0", GETTER(GetForceUpdateMinVersion), "1.0.0", "1.5.0"},
        {"07_ISAuditedVersion", 1, GETTER(GetISAuditedVersion), "false", "true"},
        {"46_UpdateBonusThisVersion", 300, GETTER(GetUpdateBonusThisVersion), "150", "300"},
        {"46_UpdateBonusNextVersion", 200, GETTER(GetUpdateBonusNextVersion), "150", "200"},
        {"dt_resumenative", 90.5, GETTER(GetPauseFullScreenTime), "60", "90.5"},
        {"st_onedaymaxvideo", 12, GETTER(GetOneDayMaxVideoCount), "9999", "12"},
        {"st_onedaymaxluckyspin", 5, GETTER(GetOneDayMaxLuckySpinCount), "3", "5"},
        {"OneDayMaxFlipCardCount", 6, GETTER(GetOneDayMaxFlipCardCount), "3", "6"},
        {"flyBoxFirstAppearDelay", 7, GETTER(GetFlyBoxFirstAppearDelay), "20", "7"},
        {"flyBoxAppearInterval", 70, GETTER(GetFlyBoxAppearInterval), "9999", "70"},
        {"homeSpinButtonAppearInterval", 4, GETTER(GetHomeSpinButtonAppearInterval), "1", "4"},
        {"gameSpinButtonAppearInterval", 5, GETTER(GetGameSpinButtonAppearInterval), "1", "5"},
        {"SpinButtonTimeToLive", 30, GETTER(GetSpinButtonTimeToLive), "20", "30"},
        {"SpinButtonRecurrenceInterval", 300, GETTER(GetSpinButtonRecurrenceInterval), "600", "300"},
        {"MoreGameEntranceLevelLimit", -1, GETTER(GetMoreGameEntranceLevelLimit), "1", "-1"},
        {"MoreGameStartCacheLevelLimit", 0, GETTER(GetMoreGameStartCacheLevelLimit), "5", "0"},
        {"BannerStartCacheLevelLimit", 2, GETTER(GetBannerStartCacheLevelLimit), "5", "2"},
        {"ShowMoreGameDayLimit", 3, GETTER(GetShowMoreGameDayLimit), "-1", "3"},
        {"resultBoxAppearInterval", 1, GETTER(GetResultBoxAppearInterval), "3", "1"},
        {"ResultBoxIsClickDoneMode", false, GETTER(GetResultBoxIsClickDoneMode), "true", "false"},
        {"ShareIsOpen", false, GETTER(GetShareIsOpen), "true", "false"},
        {"ShareHasReawrd", false, GETTER(GetShareHasReward), "true", "false"},
        {"NotificationSettingIsOpen", true, GETTER(GetNotificationSettingIsOpen), "false", "true"},
        {"RemoveAdsButtonIsActive", false, GETTER(GetRemoveAdsButtonIsActive), "true", "false"},
        {"delete_account_open", false, GETTER(GetDeleteAccountOpen), "true", "false"},
        {"69_RateHiddenCountries", "[DE]", GETTER(GetAutoShowRate), "true", "false"},
        {"69_RateInStoreProb", 40, GETTER(GetRateInStoreProb), "100", "40"},
        {"69_RateIn5StarStoreProb", 60, GETTER(GetRate5StarInStoreProb), "100", "60"},
        {"OfferWallLevelIS", "[DE:4]", GETTER(GetOfferWallLevelIS), "10", "4"},
        {"OfferWallLevelTJ", "[ALL:8]", GETTER(GetOfferWallLevelTJ), "20", "8"},
    };
    for (auto& row : rows) {
        // Drops the previous row's override, so the first read of each row sees no remote value at
        // all.
        sdk->ClearRemoteConfig();
        EXPECT_EQ(row.get(Config()), row.builtIn) << row.key << " built in";
        Set(row.key, row.override);
        EXPECT_EQ(row.get(Config()), row.overridden) << row.key << " overridden";
    }
}

TEST_F(ConfigTest, ListValuesHaveTheirBuiltInForms) {
    auto difficulty = Config().GetGameDifficulty();
    // Stops the test here if the list is short, because begin() + 10 below would run past its end.
    ASSERT_EQ(difficulty.size(), 30u) << "6 rows of 5";
    // The first two rows, flattened one after the other: 5, 100, 0, 0, 0 and then 20, 60, 40, 0,
    // 0.
    EXPECT_THAT(std::vector<int>(difficulty.begin(), difficulty.begin() + 10),
                testing::ElementsAre(5, 100, 0, 0, 0, 20, 60, 40, 0, 0));
    EXPECT_EQ(Config().GetWinDealIntervals(), (std::vector<int>{5, 15, 30}));
    auto probs = Config().GetWinDealProbs();
    // The result is optional and must hold a value before it is dereferenced on the next line.
    ASSERT_TRUE(probs);
    EXPECT_THAT(*probs, testing::ElementsAre(1.f, 1.f, 0.95f, 0.9f));
    EXPECT_EQ(QoGameConfig::GetABVersionOriginal(),
              (std::vector<std::pair<std::string, int>>{{"1.1.0.0.0", 1}}));
    // Without a remote value there is no map at all, which is not the same as an empty map.
    EXPECT_FALSE(QoGameConfig::GetABVersionChange());
}

TEST_F(ConfigTest, IntValuesAreFloatReadsTruncatedTowardZero) {
    // Rounding down would turn -1.5 into -2 and -0.5 into -1, so the negative answers tell
    // truncation from flooring. Converting 1e20 straight to int is undefined in C++, so the read
    // has to stop at the int limits. A number sent as text, "7", is read as well.
    const std::vector<std::pair<nlohmann::json, int>> answers = {{2.9, 2},        {-1.5, -1},       {-0.5, 0},
                                                                 {1e20, INT_MAX}, {-1e20, INT_MIN}, {"7", 7}};
    for (auto& [answer, expected] : answers) {
        Set("st_onedaymaxvideo", answer);
        EXPECT_EQ(Config().GetOneDayMaxVideoCount(), expected) << answer.dump();
    }
    // The flag is on only when the truncated value is exactly 1. Being non-zero is not enough: 1.7
    // becomes 1 and counts, 2 does not.
    Set("07_ISAuditedVersion", 1.7);
    EXPECT_TRUE(Config().GetISAuditedVersion()) << "1.7 truncates to 1";
    Set("07_ISAuditedVersion", 2);
    EXPECT_FALSE(Config().GetISAuditedVersion());
}

TEST_F(ConfigTest, StringReadsWithANullDefault) {
    // With a null default the caller can't tell an unset key from an empty answer. With a real
    // default such as "d" the two differ, because the empty text is returned and does not fall
    // back to "d".
    EXPECT_FALSE(QoAppConfig::GetGameFunctionSettingString("k", std::nullopt)) << "unset";
    Set("k", "");
    EXPECT_FALSE(QoAppConfig::GetGameFunctionSettingString("k", std::nullopt)) << "an empty answer is null";
    EXPECT_EQ(QoAppConfig::GetGameFunctionSettingString("k", "d"), "") << "with a default the answer stands";
    Set("k", "v");
    EXPECT_EQ(QoAppConfig::GetGameFunctionSettingString("k", std::nullopt), "v");
}

TEST_F(ConfigTest, SixtyFourBitValuesKeepEveryBit) {
    const int64_t mask = (1LL << 40) + 1; // a single-precision float would round this
    // Guards the test itself: a float has 24 significant bits and this mask needs 41. If the mask
    // survived the cast, the check below would also pass for a read that went through float.
    ASSERT_NE(static_cast<int64_t>(static_cast<float>(mask)), mask);
    Set("pf_fullscreen_result", mask);
    EXPECT_EQ(QoAppConfig::GetGameFunctionSettingLong("pf_fullscreen_result", -1), mask);
    // 2^53 + 1 is the first whole number a double can't hold, so the text has to be read as an
    // integer and not by way of a double.
    Set("pf_fullscreen_result", "9007199254740993");
    EXPECT_EQ(QoAppConfig::GetGameFunctionSettingLong("pf_fullscreen_result", -1), 9007199254740993LL);
    // The default differs from the answer in each of these reads: -1 is read with default 5, and 0
    // with default -1. A read that mistook -1 or 0 for "unset" would therefore fail.
    Set("pf_fullscreen_result", -1);
    EXPECT_EQ(QoAppConfig::GetGameFunctionSettingLong("pf_fullscreen_result", 5), -1);
    Set("pf_fullscreen_result", 0);
    EXPECT_EQ(QoAppConfig::GetGameFunctionSettingLong("pf_fullscreen_result", -1), 0);
    // A whole number sent in floating-point form is accepted too.
    Set("pf_fullscreen_result", 3.0e3);
    EXPECT_EQ(QoAppConfig::GetGameFunctionSettingLong("pf_fullscreen_result", -1), 3000);
    sdk->ClearRemoteConfig();
    EXPECT_EQ(QoAppConfig::GetGameFunctionSettingLong("pf_fullscreen_result", -1), -1);
    // Capturing starts only now, so the error found below comes from the text that is not a
    // number.
    LogCapture log;
    Set("pf_fullscreen_result", "lots");
    EXPECT_EQ(QoAppConfig::GetGameFunctionSettingLong("pf_fullscreen_result", -1), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a number"));
}

TEST_F(ConfigTest, AFailedNativeReadGivesTheDefaultAndLogsOncePerKey) {
    auto recording = std::make_shared<engine::RecordingBridge>();
    // All three kinds of native read are made to throw, so the string, bool and number getters
    // below each meet the failure.
    for (const char* m :
         {"getGameFunctionSettingString", "getGameFunctionSettingBool", "getGameFunctionSettingFloat"})
        recording->Fail(JavaClasses::kAppConfig, m, "java.lang.IllegalStateException");
    // Replaces the fixture's SDK as the bridge for the rest of this test, so the reads below go to
    // the failing calls.
    engine::JavaBridge::Set(recording);
    LogCapture log;
    EXPECT_EQ(Config().GetOneDayMaxVideoCount(), 9999);
    EXPECT_EQ(Config().GetOneDayMaxVideoCount(), 9999);
    EXPECT_EQ(Config().GetPauseFullScreenTime(), 60);
    EXPECT_TRUE(Config().GetShareIsOpen());
    EXPECT_EQ(Config().GetCurrentVersion(), "1.0.0");
    EXPECT_EQ(QoAppConfig::GetGameFunctionSettingString("x", std::nullopt), std::nullopt);
    // A failed read gives the built-in 10. A list that was answered but has no usable entry gives
    // 99999 instead, as OfferWallLevelsSplitAtSemicolons shows.
    EXPECT_EQ(Config().GetOfferWallLevelIS(), 10);
    // Seven reads touch six keys: the video count is read twice and logs once, and the other five
    // keys add one line each.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6u) << "one line per key, not per read";
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(ConfigTest, ABFlagsSelectVariantsAndTheWinDealGroup) {
    // The version is a dotted text whose parts act as switches by position. Here the second part
    // is on, which also selects the second force guide, and the third to fifth are off.
    MvSta::SetABVersionByCloud("1.1.0.0.0");
    EXPECT_TRUE(QoGameConfig::ABVersionIs2ndOn());
    EXPECT_TRUE(QoGameConfig::IsForceGuideVersion2());
    EXPECT_FALSE(QoGameConfig::ABVersionIs3rdOn());
    EXPECT_FALSE(QoGameConfig::IsFunctionGuideMode());
    EXPECT_FALSE(QoGameConfig::IsFunctionVersion2());
    Set("WinDealIntervals_A_All", "[2,4]");
    Set("WinDealIntervals_B_All", "[8,16]");
    EXPECT_EQ(Config().GetWinDealIntervals(), (std::vector<int>{2, 4})) << "group A";
    // Both lists stay set and only the third part changes from 0 to 1, so that part alone moves
    // the read from group A to group B. It also shows that the intervals are worked out again
    // after a version change.
    MvSta::SetABVersionByCloud("1.1.1.0.0");
    EXPECT_EQ(Config().GetWinDealIntervals(), (std::vector<int>{8, 16})) << "group B";

    // The fourth part on its own turns on the guide mode only. The fifth part on its own, below,
    // turns on the guide mode and version 2 together.
    MvSta::SetABVersionByCloud("1.0.0.1.0");
    EXPECT_TRUE(QoGameConfig::IsFunctionGuideMode());
    EXPECT_FALSE(QoGameConfig::IsFunctionVersion2());
    MvSta::SetABVersionByCloud("1.0.0.0.1");
    EXPECT_TRUE(QoGameConfig::IsFunctionGuideMode());
    EXPECT_TRUE(QoGameConfig::IsFunctionVersion2());
    MvSta::SetABVersionByCloud("1.1");
    EXPECT_FALSE(QoGameConfig::ABVersionIs5thOn()) << "a missing part is off";
}

TEST_F(ConfigTest, WinDealListsFallBackFromCountryToAllToBuiltIn) {
    // A null country or all value means the key is left unset, which is a different case from a
    // key answered with an empty text.
    struct Row {
        nlohmann::json country, all;
        std::optional<std::vector<int>> intervals;
    };
    using V = std::vector<int>;
    // The country list wins whenever it is usable. One bad cell spoils a whole list: "[3,x]" does
    // not yield 3 but passes on to the next source. Blanks inside a list are allowed, so "[ 4 , 5
    // ]" gives 4 and 5.
    const std::vector<Row> rows = {
        {nullptr, nullptr, V{5, 15, 30}},
        {"[3,9]", nullptr, V{3, 9}},
        {nullptr, "[7]", V{7}},
        {"[3,9]", "[7]", V{3, 9}},
        {"", "[7]", V{7}},
        {"[3,x]", "[7]", V{7}},        // an unusable country list is passed over
        {"[]", nullptr, V{5, 15, 30}}, // so is an empty one
        {"x", "[ 4 , 5 ]", V{4, 5}},
    };
    for (auto& row : rows) {
        sdk->ClearRemoteConfig();
        if (!row.country.is_null()) Set("WinDealIntervals_A_DE", row.country);
        if (!row.all.is_null()) Set("WinDealIntervals_A_All", row.all);
        EXPECT_EQ(Config().GetWinDealIntervals(), row.intervals)
            << row.country.dump() << " / " << row.all.dump();
    }
    sdk->ClearRemoteConfig();
    // The remote probabilities are percentages and come back as fractions, so 50 becomes 0.5.
    Set("WinDealProbs_A_DE", "[100,50]");
    EXPECT_THAT(*Config().GetWinDealProbs(), testing::ElementsAre(1.f, 0.5f));
    // The DE list is still set, but its key no longer matches the device's country. With no list
    // for all countries either, the built-in one is used.
    Device("FR", false);
    EXPECT_THAT(*Config().GetWinDealProbs(), testing::ElementsAre(1.f, 1.f, 0.95f, 0.9f))
        << "another country";
}

TEST_F(ConfigTest, DifficultyRowsSkipCellsThatDoNotParse) {
    LogCapture log;
    // Semicolons separate rows and commas separate cells. Only the cell "x" is dropped, not its
    // row, so 3 is kept and follows 2 directly in the flat result.
    Set("wrate", "1,2;x,3");
    EXPECT_EQ(Config().GetGameDifficulty(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GetGameDifficulty parse failed:x"));
    Set("wrate", " 5, 6 ;\t7 ");
    EXPECT_EQ(Config().GetGameDifficulty(), (std::vector<int>{5, 6, 7})) << "blanks are removed first";
    // The built-in rows return only when not a single cell could be read; a partly readable table
    // is used as it is.
    Set("wrate", "a;b");
    EXPECT_EQ(Config().GetGameDifficulty().size(), 30u) << "nothing usable: the built-in rows";
}

TEST_F(ConfigTest, RatePromptHiddenByCountryList) {
    struct Row {
        bool organic;
        const char* country;
        nlohmann::json hidden;        // "69_RateHiddenCountries"
        nlohmann::json organicHidden; // "69_RateHiddenCountries_Organic"
        bool show;
    };
    // The install type decides which list counts. An organic install in FR ignores "[ALL]" in the
    // general list, because its own list names only DE. With no list set, the prompt shows for
    // other installs and stays hidden for organic ones. Entries must match whole, so a bare "A"
    // does not act as ALL.
    const std::vector<Row> rows = {
        {false, "US", "[US,DE]", nullptr, false}, {false, "DE", "[US,DE]", nullptr, false},
        {false, "FR", "[US,DE]", nullptr, true},  {false, "FR", "[ALL,US]", nullptr, false},
        {false, "FR", nullptr, nullptr, true},    {true, "FR", nullptr, nullptr, false},
        {true, "FR", "[ALL]", "[DE]", true},      {true, "DE", nullptr, "[DE]", false},
        {false, "FR", "", nullptr, true},         {false, "FR", "A", nullptr, true},
    };
    for (auto& r : rows) {
        // Both lists are cleared because a row with null must find its key unset, not filled by
        // the row before.
        sdk->ClearRemoteConfig();
        Device(r.country, r.organic);
        if (!r.hidden.is_null()) Set("69_RateHiddenCountries", r.hidden);
        if (!r.organicHidden.is_null()) Set("69_RateHiddenCountries_Organic", r.organicHidden);
        EXPECT_EQ(Config().GetAutoShowRate(), r.show)
            << r.country << " " << r.hidden.dump() << (r.organic ? " organic" : "");
    }
}

TEST_F(ConfigTest, RateInStoreChanceByCountry) {
    // An entry for the device's country gives the chance directly. FR has no entry, so it gets the
    // general value: first the built-in 100, then 40 once "69_RateInStoreProb" is set.
    Set("69_RateInStoreCountry", "[US:30,DE:70]");
    EXPECT_EQ(Config().GetRateInStoreProb(), 70);
    Device("US", false);
    EXPECT_EQ(Config().GetRateInStoreProb(), 30);
    Device("FR", false);
    EXPECT_EQ(Config().GetRateInStoreProb(), 100);
    Set("69_RateInStoreProb", 40);
    EXPECT_EQ(Config().GetRateInStoreProb(), 40);
    // The first FR entry has no number, so the search goes on to the second, and 20 wins over the
    // general 40.
    Set("69_RateInStoreCountry", "[FR:x,FR:20]");
    EXPECT_EQ(Config().GetRateInStoreProb(), 20) << "an entry that does not parse is passed over";
    // The general value 40, the FR entry of 20 and the five-star value 10 are all set at this
    // point, yet an organic install gets 100 from both getters.
    Device("FR", true);
    Set("69_RateIn5StarStoreProb", 10);
    EXPECT_EQ(Config().GetRateInStoreProb(), 100) << "organic installs always";
    EXPECT_EQ(Config().GetRate5StarInStoreProb(), 100);
}

TEST_F(ConfigTest, OfferWallLevelsSplitAtSemicolons) {
    // Only a semicolon separates entries here, so "[US:5,ALL:12]" is a single entry that does not
    // parse. Any answer without a usable match gives 99999, even an empty text, and not the
    // built-in 10. An entry with two colons is not accepted, and a bad ALL entry does not stop DE
    // from matching.
    const std::vector<std::tuple<nlohmann::json, const char*, int>> rows = {
        {"[US:5;ALL:12]", "US", 5}, {"[US:5;ALL:12]", "DE", 12}, {"[US:5,ALL:12]", "US", 99999},
        {"[US:5]", "DE", 99999},    {"", "DE", 99999},           {"[]", "DE", 99999},
        {"[ALL:x;DE:3]", "DE", 3},  {"[ALL:1:2]", "DE", 99999},
    };
    for (auto& [value, country, level] : rows) {
        Device(country, false);
        Set("OfferWallLevelIS", value);
        EXPECT_EQ(Config().GetOfferWallLevelIS(), level) << value.dump() << " in " << country;
    }
}

TEST_F(ConfigTest, VersionTableAndChangeMap) {
    // "bad" has no weight and "x" is not a number, so both entries are dropped. The last entry
    // repeats the first version and changes its weight from 3 to 5 without moving it behind
    // 1.1.0.1.0.
    Set("08_ABVersionOriginal", "[1.1.0.0.0:3,1.1.0.1.0:1,bad,1.1.1.0.0:x,1.1.0.0.0:5]");
    EXPECT_EQ(QoGameConfig::GetABVersionOriginal(),
              (std::vector<std::pair<std::string, int>>{{"1.1.0.0.0", 5}, {"1.1.0.1.0", 1}}))
        << "a repeated version takes the later weight and keeps its place";
    // An entry is there but can't be used, so the built-in table comes back instead of an empty
    // one.
    Set("08_ABVersionOriginal", "[nothing:usable]");
    EXPECT_EQ(QoGameConfig::GetABVersionOriginal(),
              (std::vector<std::pair<std::string, int>>{{"1.1.0.0.0", 1}}));

    const std::string one = "[1.1.0.0.0:1.1.0.1.0]";
    // Two versions of 9 characters, a colon and two brackets make 21, the shortest length that is
    // still read as a map. Cutting off the last character below gives 20, just under it.
    ASSERT_EQ(one.size(), 21u);
    Set("08_ABVersionChange", one);
    auto change = QoGameConfig::GetABVersionChange();
    ASSERT_TRUE(change);
    EXPECT_EQ(*change, (std::map<std::string, std::string>{{"1.1.0.0.0", "1.1.0.1.0"}}));
    Set("08_ABVersionChange", one.substr(0, 20));
    EXPECT_FALSE(QoGameConfig::GetABVersionChange()) << "20 characters or fewer: no change map";
    // Three entries with two distinct keys, hence the size of 2 below.
    Set("08_ABVersionChange", "[1.1.0.0.0:1.1.0.1.0,1.1.0.0.0:1.1.1.1.1,1.0.0.0.0:1.1.0.0.0]");
    change = QoGameConfig::GetABVersionChange();
    ASSERT_TRUE(change);
    EXPECT_EQ(change->at("1.1.0.0.0"), "1.1.1.1.1") << "a repeated key takes the later value";
    EXPECT_EQ(change->size(), 2u);
}

TEST_F(ConfigTest, SwitchesThatDependOnTheDevice) {
    // No remote value is set for this key, so the switch shows through in place of the built-in
    // false.
    sdk->SetTestSwitch("NotificationSettingTest", true);
    EXPECT_TRUE(Config().GetNotificationSettingIsOpen()) << "the test switch is the default";
    Device("DE", false, /*billing*/ false);
    // The remote value asks for the button explicitly, yet a device without billing still reports
    // false.
    Set("RemoveAdsButtonIsActive", true);
    EXPECT_FALSE(Config().GetRemoveAdsButtonIsActive()) << "no billing, no remove-ads button";
}

TEST_F(ConfigTest, CurrentFollowsTheComponent) {
    EXPECT_EQ(QoGameConfig::current(), config.Get());
    // current() is called directly from here on, because Config() would dereference null. The
    // check comes one frame after Destroy, so the test does not demand that current() is cleared
    // at once.
    engine::SceneObject::Destroy(&config->Owner());
    Frame();
    EXPECT_EQ(QoGameConfig::current(), nullptr);
}
