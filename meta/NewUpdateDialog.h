#pragma once
// Offers a newer version of the game with the promise of a coin bonus. The update button opens
// the game's page in the store and leaves the dialog open; the close button, shown only when the
// update is not forced, closes it. The close callback runs once: on the close button, or when the
// dialog goes away without it.
#include "app/QoDialog.h"
#include "engine/Object.h"

#include <functional>

namespace engine {
class Button;
class Text;
} // namespace engine

class NewUpdateDialog : public QoDialog {
public:
    using Callback = std::function<void()>;

    bool forceUpdate = false;
    int bonusNum = 0;
    Callback closeCallback;
    Callback updateCallback;

    engine::Handle<engine::Text> m_textRewardValue;
    engine::Handle<engine::Text> m_textRewardDescription;
    engine::Handle<engine::Button> m_buttonUpdate;
    engine::Handle<engine::Button> m_buttonClose;
    engine::Handle<engine::SceneObject> m_goBonusPreview;

    // Opens dialog 42 with its values; false when it could not be opened.
    static bool Show(bool forceUpdate, int bonusNum, Callback closeCallback);

    void OnOpened() override;
    void OnClosed() override;
    void OnClickUpdate();
    void OnClickClose();
};
