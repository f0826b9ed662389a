#pragma once
// A fresh player on a fixed calendar day: empty in-memory store, the shipped data tables, the
// built-in service answers, and a recorder of bus messages.
#include "TestSupport.h"

#include "app/DataManager.h"
#include "app/PlayerServiceHooks.h"
#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "engine/Files.h"
#include "engine/JavaBridge.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "framework/EventSystem.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"
#include "native/DesktopSdk.h"
#include "shop/ShopItemArt.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace playertest {

// 2024-03-10 12:00:00 UTC; the zone is UTC unless a test says otherwise.
constexpr double kDay1Noon = 1710072000.0;
constexpr double kDay = 86400.0;

// Records the messages of the given ids while it lives.
class BusRecorder {
public:
    template <class... K> explicit BusRecorder(K... keys) {
        (m_ids.push_back(static_cast<int>(keys)), ...);
        for (int id : m_ids)
            Kestrel::EventSystem::S()->RegisterId(
                id, Kestrel::OnEvent(this, 0, [this](int key, const Kestrel::ObjectArray& p) {
                    m_got.emplace_back(key, p);
                }));
    }
    ~BusRecorder() {
        for (int id : m_ids)
            Kestrel::EventSystem::S()->UnRegisterId(id, Kestrel::OnEvent(this, 0, {}));
    }
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    template <class K> int Count(K key) const {
        int n = 0;
        for (auto& [k, p] : m_got)
            if (k == static_cast<int>(key)) ++n;
        return n;
    }
    const std::vector<std::pair<int, Kestrel::ObjectArray>>& Got() const { return m_got; }
    void Clear() { m_got.clear(); }

private:
    std::vector<int> m_ids;
    std::vector<std::pair<int, Kestrel::ObjectArray>> m_got;
};

class PlayerTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::SettingsStore::UseMemory();
        PlayerPrefsMgr::DeleteAllData();
        wall = std::make_shared<engine::ManualWallClock>(kDay1Noon, 0);
        engine::Time::SetWallClock(wall);
        PlayerServiceHooks::Reset();
        ShopItemArt::Reset();
        DataManager::SetTableTextSource(nullptr);
        DataManager::SetTableFolder(SourceDir() + "/assets/bundles/pz_datas");
        PlayerStorageMgr::S()->ResetSessionValues();
        Utils::SeedRandom(7);
    }
    void TearDown() override {
        if (m_remote) engine::JavaBridge::Set(nullptr);
        m_remote.reset();
        DataManager::SetTableTextSource(nullptr);
        PlayerServiceHooks::Reset();
        ShopItemArt::Reset();
        engine::Time::SetWallClock(nullptr);
        RuntimeTest::TearDown();
    }

    // The source tree.
    static std::string SourceDir() { return testsupport::SourceDir(); }

    // Both InitData calls of an entry of scene "game", in order.
    DataManager& Enter() {
        PlayerStorageMgr::S()->InitData();
        DataManager* data = DataManager::S();
        data->InitData();
        return *data;
    }

    // The data store of a new process: its tables are read again.
    static void NewDataStore() {
        if (DataManager* data = DataManager::Peek()) data->Reset();
        Kestrel::MonoSingleton::isApplicationQuit = false; // set by the store's destruction
    }

public:
    // Table texts by name; other names read the shipped files.
    static void UseTables(std::map<std::string, std::string> tables) {
        DataManager::SetTableTextSource([tables = std::move(tables)](
                                            const std::string& name) -> std::optional<std::string> {
            auto it = tables.find(name);
            if (it != tables.end()) return it->second;
            return engine::Files::ReadFile(engine::Files::Join(DataManager::TableFolder(), name + ".json"));
        });
    }

protected:
    // A level table of rows LevelID 1 .. thresholds.size() with those totals.
    static std::string LevelTable(const std::vector<int>& thresholds) {
        std::string text = "[";
        for (size_t i = 0; i < thresholds.size(); ++i) {
            if (i) text += ",";
            text +=
                "{\"LevelID\":" + std::to_string(i + 1) + ",\"Exp\":" + std::to_string(thresholds[i]) + "}";
        }
        return text + "]";
    }

    // The remote configuration as the game reads it: the desktop stand-in of the native SDK
    // answers through the bridge, and the configuration component lives on "Global".
    desktop::DesktopSdk& Remote() {
        if (!m_remote) {
            m_remote = std::make_shared<desktop::DesktopSdk>("");
            engine::JavaBridge::Set(m_remote);
            engine::SceneObject::Create("Global")->AddComponent<QoGameConfig>();
        }
        return *m_remote;
    }

    engine::SettingsStore& Store() { return engine::SettingsStore::Get(); }
    PlayerStorageMgr& Storage() { return *PlayerStorageMgr::S(); }
    std::string Today() { return Utils::Now().DateString(); }

    std::shared_ptr<desktop::DesktopSdk> m_remote;
    std::shared_ptr<engine::ManualWallClock> wall;
};

} // namespace playertest
