// The player data store reads its tables from the built "pz_datas" bundle by default.
#include "ContentTestSupport.h"

#include "app/DataManager.h"
#include "app/QoResourcesLoader.h"
#include "engine/Files.h"

#include <gtest/gtest.h>

TEST(TablesFromBundle, DataManagerReadsTheShippedTables) {
    engine::Files::SetStreamingAssetsDir(contenttest::BinaryDir() + "/streaming-assets");
    // The loader is a shared instance, so it is cleared before and after the test to keep bundles
    // from leaking between tests.
    QoResourcesLoader::S()->Clear();
    DataManager::SetTableTextSource(nullptr);
    DataManager::SetTableFolder("");
    for (const char* name : {"Item", "LevelExp_1_0_3", "LevelExp_1_0_0", "ScoreLevelInfo"}) {
        auto text = DataManager::LoadTableText(name);
        // Must be an ASSERT: the next line dereferences the optional.
        ASSERT_TRUE(text.has_value()) << name;
        EXPECT_EQ(text->front(), '[') << name;
    }
    QoResourcesLoader::S()->Clear();
    engine::Files::SetStreamingAssetsDir("");
}

// The loader is not cleared between the folder changes, so the test fails if a bundle loaded from
// the first folder is still served after the switch.
TEST(TablesFromBundle, AfterTheFolderChangesABundleIsReadFromTheNewFolderOnly) {
    contenttest::TempDir first, second;
    contenttest::WriteFile(first.File("pz_test"),
                           contenttest::MakeBundle({"pz_test", {{"Table", R"(["first"])"}}, {}}));
    QoResourcesLoader::S()->Clear();
    engine::Files::SetStreamingAssetsDir(first.Path());
    EXPECT_EQ(QoResourcesLoader::S()->LoadText("pz_test", "Table"), R"(["first"])");
    // A folder without the bundle has none, one with its own copy serves that copy.
    engine::Files::SetStreamingAssetsDir(second.Path());
    EXPECT_EQ(QoResourcesLoader::S()->LoadText("pz_test", "Table"), std::nullopt);
    contenttest::WriteFile(second.File("pz_test"),
                           contenttest::MakeBundle({"pz_test", {{"Table", R"(["second"])"}}, {}}));
    // The same lookup has just failed in this folder, so this also shows that a miss is not
    // remembered once the file appears.
    EXPECT_EQ(QoResourcesLoader::S()->LoadText("pz_test", "Table"), R"(["second"])");
    QoResourcesLoader::S()->Clear();
    engine::Files::SetStreamingAssetsDir("");
}
