#pragma once
// The base of the counted dialogs: how many of them are open (the card table ignores touches and
// holds back automatic hints while any is), and the five screen hooks every dialog and panel
// component uses. A derived class that needs its own work in a hook overrides it and calls the
// base class's hook explicitly.
#include "engine/Object.h"

#include <functional>
#include <string>

class UIDialog : public engine::Component {
public:
    using OnDialogDismiss = std::function<void(UIDialog& dialog, const std::string& button)>;

    // Dialogs that have opened (before their first frame) and are not destroyed yet.
    static inline int sPops = 0;
    static int GetPops() { return sPops; }

    OnDialogDismiss delegateDismiss;

    // Makes the dialog a child of canvas, or of the scene object "Canvas" when canvas is null
    // (its local layout kept); nothing when neither exists.
    void Show(engine::SceneObject* canvas);
    // Runs delegateDismiss(this, button) when set, then destroys the dialog's object.
    void Dismiss(const std::string& button);
    bool HasOpened() const { return m_opened; }

    // ---- screen hooks
    virtual void OnCreated() {}
    virtual void OnShown() {}
    virtual void OnOpened();
    virtual void OnHidden() {}
    virtual void OnClosed();

    // The engine's life-cycle calls, mapped to the screen hooks.
    void OnCreate() final { OnCreated(); }
    void OnEnable() final { OnShown(); }
    void OnStart() final { OnOpened(); }
    void OnDisable() final { OnHidden(); }
    void OnDestroy() final { OnClosed(); }

private:
    bool m_opened = false;
};
