#pragma once
// Confirms an upload to the cloud or a download from it, with the cloud's and this device's coins
// and rank side by side.
#include "engine/Object.h"
#include "online/TaskBackup.h"

#include <functional>
#include <optional>

namespace engine {
class Button;
class Text;
} // namespace engine

class FBRecoverConfirmDialog : public engine::Component {
public:
    using CloseCallback = std::function<void(bool confirmed)>;

    engine::Handle<engine::Text> m_textTitle;
    engine::Handle<engine::Text> m_textCloudCoins;
    engine::Handle<engine::Text> m_textCloudRank;
    engine::Handle<engine::Text> m_textLocalCoins;
    engine::Handle<engine::Text> m_textLocalRank;
    engine::Handle<engine::Text> m_textDescription;
    engine::Handle<engine::Button> m_buttonConfirm;
    engine::Handle<engine::Button> m_buttonClose;
    std::optional<TaskBackup::DataSummary> m_cloudData;
    TaskBackup::DataSummary m_localData;
    bool m_bUpload = false;
    CloseCallback m_closeCallback;

    static void Show(bool upload, CloseCallback closeCallback);
    static std::string CoinText(int coins) { return "#Coin# x" + std::to_string(coins); }

    void OnStart() override;

private:
    void OnConfirm();
    void OnClose();
};
