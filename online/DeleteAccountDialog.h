#pragma once
// The account deletion in three pages: a warning, typing the word "Delete" to enable the delete
// button, and a last confirmation. A logged-in player's data is uploaded to the cloud first (the
// upload runs on when the dialog is closed, and its answer never touches a closed dialog); a
// failed upload stops the deletion.
#include "app/QoDialog.h"
#include "engine/Routine.h"

#include <functional>

namespace engine {
class Button;
class InputField;
} // namespace engine

class DeleteAccountDialog : public QoDialog {
public:
    using Action = std::function<void()>;

    engine::Handle<engine::SceneObject> m_firstPopDialog;
    engine::Handle<engine::SceneObject> m_secondPopDialog;
    engine::Handle<engine::SceneObject> m_thirdPopDialog;
    engine::Handle<engine::Button> m_buttonFirstClose;
    engine::Handle<engine::Button> m_buttonFirstCancel;
    engine::Handle<engine::Button> m_buttonFirstDelete;
    engine::Handle<engine::Button> m_buttonSecondClose;
    engine::Handle<engine::Button> m_buttonSecondCancel;
    engine::Handle<engine::Button> m_buttonSecondDelete;
    engine::Handle<engine::Button> m_buttonThirdClose;
    engine::Handle<engine::Button> m_buttonThirdContinue;
    engine::Handle<engine::InputField> m_deleteInput;
    engine::Handle<engine::SceneObject> m_imageSecondDelete;    // the disabled look
    engine::Handle<engine::SceneObject> m_imageSecondDelete_ok; // the enabled look
    bool isInputDelete = false;
    bool isUploading = false;
    bool isUploadSuccess = false;
    Action m_closeCallback; // kept, never called

    static void Show(Action closeCallback);

    void OnOpened() override;

    // The delete-result handler: quits after a pending deletion, warns on an error.
    static void OnDeleteResult(int status);
    // Whether the typed text is the translated word "Delete", ignoring case.
    static bool IsDeleteWord(const std::string& text);

private:
    void ShowPage(int page);
    void OnInputChanged(const std::string& text);
    void OnFirstDelete();
    void OnSecondDelete();
    void OnThirdContinue();
    void CloseDialog();
    engine::Routine WaitForUpload();
};
