// The player data store reads its tables from the built "pz_datas" bundle by default.
#include "ContentTestSupport.h"

#include "app/DataManager.h"
#include "app/QoResourcesLoader.h"
#include "engine/Files.h"

#include <gtest/gtest.h>

TEST(TablesFromBundle, DataManagerReadsTheShippedTables) {
    engine::Files::SetStreamingAssetsDir(contenttest::BinaryDir() + "/streaming-assets");
    QoResourcesLoader::S()->Clear();
    DataManager::SetTableTextSource(nullptr);
    DataManager::SetTableFolder("");
    for (const char* name : {"Item", "LevelExp_1_0_3", "LevelExp_1_0_0", "ScoreLevelInfo"}) {
        auto text = DataManager::LoadTableText(name);
        ASSERT_TRUE(text.has_value()) << name;
        EXPECT_EQ(text->front(), '[') << name;
    }
    QoResourcesLoader::S()->Clear();
    engine::Files::SetStreamingAssetsDir("");
}
