/*
 * Shows a promotion poster with a main and a close button, and reports the player's choice through
 * one of two callbacks. Show opens the dialog and hands it both callbacks; opening puts up the
 * bundled poster. Either button disables both and clears both callbacks, so one showing reports at
 * most one choice. A separate routine can replace the poster with a language-specific file from
 * the data folder, and returns to the bundled one when the name is refused or the file can't be
 * read.
 */
#include "screens/CrossPromotionDialog.h"

#include "app/ArtRef.h"
#include "app/QoConst.h"
#include "app/UIMgr.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Localization.h"
#include "engine/Sprite.h"
#include "framework/Log.h"
#include "framework/UIWebImage.h"
#include "native/MvCB.h"

#include <vector>

// With no current panel manager nothing opens and neither callback is called.
void CrossPromotionDialog::Show(Callback clickCallback, Callback closeCallback) {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    ui->OpenUIDialog(Kestrel::eUIClassName::CrossPromotionDialog, [&](engine::SceneObject* o) {
        if (auto* dialog = o ? o->GetComponent<CrossPromotionDialog>() : nullptr) {
            dialog->m_clickCallback = std::move(clickCallback);
            dialog->m_closeCallback = std::move(closeCallback);
        }
    });
}

// For "de" the name ends in "_de.jpg". An empty code would still give a name, ending in "_.jpg",
// so it is refused separately.
std::optional<std::string> CrossPromotionDialog::LocalisedPosterName(const std::string& languageCode) {
    std::string name = "cb_heronvale_" + languageCode + ".jpg";
    if (languageCode.empty() || !MvCB::IsSafeFileName(name)) return std::nullopt;
    return name;
}

void CrossPromotionDialog::OnCreated() {
    if (m_mainButton) m_mainButton->onClick.Set(this, [this] { OnClickMain(); });
    if (m_closeButton) m_closeButton->onClick.Set(this, [this] { OnClickClose(); });
}

void CrossPromotionDialog::OnOpened() {
    QoDialog::OnOpened();
    ShowBundlePoster();
}

// When the bundle yields no sprite, the image keeps what it already shows.
void CrossPromotionDialog::ShowBundlePoster() {
    if (!m_posterImage) return;
    if (auto sprite = ArtRef::Sprite(QoConst::kABCrossPromotion, kPosterSprite).MakeSprite())
        m_posterImage->sprite(sprite);
}

void CrossPromotionDialog::OnClickMain() {
    if (m_mainButton) m_mainButton->interactable(false);
    if (m_closeButton) m_closeButton->interactable(false);
    // The callback moves to a local because it runs after the dialog has closed, when the members
    // may no longer be there.
    Callback click = std::move(m_clickCallback);
    m_clickCallback = nullptr;
    m_closeCallback = nullptr;
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::CrossPromotionDialog);
    if (click) click();
}

void CrossPromotionDialog::OnClickClose() {
    if (m_mainButton) m_mainButton->interactable(false);
    if (m_closeButton) m_closeButton->interactable(false);
    Callback close = std::move(m_closeCallback);
    m_clickCallback = nullptr;
    m_closeCallback = nullptr;
    // Unlike the main button, this reports first and closes afterwards, so the callback runs while
    // the dialog is still open.
    if (close) close();
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(Kestrel::eUIClassName::CrossPromotionDialog);
}

engine::Routine CrossPromotionDialog::LoadLocalisedPoster() {
    // The language code becomes part of a file name: one that could leave the folder is refused.
    std::optional<std::string> name = LocalisedPosterName(engine::Localization::Current().code);
    if (!name) {
        Kestrel::Log::e("CrossPromotionDialog: no poster file for language {0}",
                        engine::Localization::Current().code);
        ShowBundlePoster();
        co_return;
    }
    auto request =
        engine::HttpRequest::Get(UIWebImage::FileUrl(engine::Files::Join(engine::Files::DataDir(), *name)));
    request->SetTimeout(10);
    request->Send();
    co_await engine::WaitDone(request);
    if (!request->Succeeded()) {
        Kestrel::Log::e("{0} {1}", request->ResponseCode(), request->Error());
        ShowBundlePoster();
        co_return;
    }
    std::string body = request->TakeBody();
    auto texture = engine::Texture::FromPNG(std::vector<uint8_t>(body.begin(), body.end()), *name);
    // Data that does not decode leaves the current poster in place. The image is tested here,
    // after the wait, since it may have gone in the meantime.
    if (texture && m_posterImage) m_posterImage->sprite(engine::Sprite::Create(texture));
}
