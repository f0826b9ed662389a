#pragma once
// The choice between a backup kept under the device id and the data on this device, with the coins
// and rank of each; the side with the higher rank (then coins; a tie: this device) is highlighted.
// Game time stands still while it shows. Only the device download opens it, and that is switched
// off, so the running game never shows it.
#include "engine/Object.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

class DeviceRecoverSelectDialog : public engine::Component {
public:
    struct DataSummary {
        int rank = 0;
        int coins = 0;
    };
    using CloseCallback = std::function<void(bool useCloud)>;

    engine::Handle<engine::Text> m_textCloudCoins;
    engine::Handle<engine::Text> m_textCloudRank;
    engine::Handle<engine::Button> m_buttonCloudUse;
    engine::Handle<engine::Text> m_textLocalCoins;
    engine::Handle<engine::Text> m_textLocalRank;
    engine::Handle<engine::Button> m_buttonLocalUse;
    engine::Handle<engine::Text> m_textTestInfo;
    engine::Handle<engine::SceneObject> m_spriteYellowButton;
    DataSummary m_cloudData;
    DataSummary m_localData;
    CloseCallback m_closeCallback;
    std::string m_deviceId;

    static void Show(const DataSummary& cloud, const DataSummary& local, CloseCallback closeCallback,
                     const std::string& deviceId);
    // True when the cloud side is the one to highlight.
    static bool CloudIsBetter(const DataSummary& cloud, const DataSummary& local);

    void OnStart() override;
};

// Confirms the chosen side of the device restore.
class DeviceRecoverConfirmDialog : public engine::Component {
public:
    using CloseCallback = std::function<void()>;

    engine::Handle<engine::Text> m_textCoins;
    engine::Handle<engine::Text> m_textRank;
    engine::Handle<engine::Button> m_buttonConfirm;
    engine::Handle<engine::Button> m_buttonClose;
    CloseCallback m_closeCallback;
    DeviceRecoverSelectDialog::DataSummary m_data;

    static void Show(const DeviceRecoverSelectDialog::DataSummary& data, CloseCallback closeCallback);

    void OnStart() override;
};
