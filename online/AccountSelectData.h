#pragma once
// After a deleted account: shows the coins and the level of the data on this device and asks
// whether to keep it. Confirm keeps it, delete erases it; closing the dialog decides nothing
// and so keeps the data as it is.
#include "engine/Object.h"
#include "online/TaskBackup.h"

#include <functional>

namespace engine {
class Button;
class Text;
} // namespace engine

class AccountSelectData : public engine::Component {
public:
    // true: keep the local data; false: erase it.
    using CloseCallback = std::function<void(bool bConfirm)>;

    engine::Handle<engine::Text> m_textCoins;
    engine::Handle<engine::Text> m_textLevel;
    engine::Handle<engine::Button> m_buttonConfirm;
    engine::Handle<engine::Button> m_buttonDelete;
    engine::Handle<engine::Button> m_buttonClose;
    CloseCallback m_closeCallback;

    static void Show(const TaskBackup::DataSummary& data, CloseCallback closeCallback);

    void OnStart() override;

private:
    void Close(bool keep, bool tap);
};
