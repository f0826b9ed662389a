#pragma once
// The dialog that closes the card tutorial: a word of praise and one button, which closes it and
// hands over to the callback (an ordinary deal starts).
#include "engine/Object.h"
#include "engine/ui/Widgets.h"

#include <functional>

class TutorialDoneDialog : public engine::Component {
public:
    using Callback = std::function<void()>;
    // The finger of the tutorial's steps (a template on the canvas).
    static constexpr const char* kFingerTemplate = "GuideFinger";

    Callback m_closeCallback;
    engine::Handle<engine::Button> m_buttonOK;

    // Opens the dialog and keeps the callback; false when it cannot be opened.
    static bool Show(Callback closeCallback);
    static void RegisterTemplates();

    void OnClickOK();
    void PlayAppearSound();

    void OnCreate() override;
    void OnStart() override;
};
