#pragma once
// The restore dialog: logs in to the social login when needed, downloads the cloud backup in the
// background and offers the upload and the download. A tap on upload or download before the
// download has answered waits for it and then goes on by itself. Leaving the dialog cancels every
// pending request of the backup task, so later replies call nobody.
#include "app/QoDialog.h"

#include <string>

namespace engine {
class Button;
}

class FBRecoverSelectDialog : public QoDialog {
public:
    engine::Handle<engine::Button> m_buttonFBLogin;
    engine::Handle<engine::Button> m_buttonUpload;
    engine::Handle<engine::Button> m_buttonDownload;
    engine::Handle<engine::Button> m_buttonClose;
    bool m_dataIsReady = false;
    bool m_dataIsValid = false;
    bool m_isDownloading = false;
    bool m_isForceDownload = false;
    bool m_isCloudAuth = false;
    int m_forceClickIndex = 0; // 0 upload, 1 download

    static void Show();
    static void DisplayErrorMessage(const std::string& text);

    void OnOpened() override;
    void OnClosed() override;

private:
    void Download();
    void OnDownloaded(bool success);
    void Continue(bool success);
    void OnLogin();
    void OnUploadOrDownload(int index);
    void DeletedAccount();
    void GoToUpload();
    void GoToDownload();
    static void Close();
};
