/*
 * Show opens the dialog and stores the city and callback in it, and OnOpened turns that city into
 * the picture and texts. OnOpened therefore has to run after Show has stored the city, or it would
 * show the notice for an invalid one.
 */
#include "meta/NewCityDialog.h"

#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/SFXMgr.h"

using Kestrel::eUIClassName;

bool NewCityDialog::Show(const Jv::CityInfo& cityInfo, CloseCallback closeCallback) {
    UIMgr* ui = UIMgr::Current();
    engine::SceneObject* o = ui ? ui->OpenUIDialog(eUIClassName::NewCityDialog) : nullptr;
    auto* dialog = o ? o->GetComponent<NewCityDialog>() : nullptr;
    // On false the callback is dropped without being called, so the caller has to carry on by
    // itself.
    if (!dialog) return false;
    if (SFXMgr* sfx = SFXMgr::S()) sfx->Basic(BasicSound::OpenDialog);
    dialog->m_cityInfo = cityInfo;
    dialog->m_closeCallback = std::move(closeCallback);
    return true;
}

void NewCityDialog::OnOpened() {
    QoDialog::OnOpened();
    if (engine::Button* b = m_buttonContinue.Get()) b->onClick.Set(this, [this] { OnClickContinue(); });
    if (m_cityInfo.isValidate()) {
        if (engine::Image* image = m_imageCityPreview.Get())
            if (auto sprite = m_cityInfo.GetPreviewSprite()) image->sprite(sprite);
        if (engine::Text* name = m_textCityName.Get())
            name->text(m_cityInfo.isOriginalCity() ? m_cityInfo.name() : "");
    } else {
        const std::string later = engine::Localization::Translate("ToBeContinue");
        if (engine::Text* t = m_textTitle1.Get()) t->text(later);
        if (engine::Text* t = m_textTitle2.Get()) t->text(later);
        if (engine::Text* name = m_textCityName.Get()) name->text("");
    }
}

void NewCityDialog::OnClickContinue() {
    if (SFXMgr* sfx = SFXMgr::S()) sfx->Basic(BasicSound::Tap);
    // Taken out and cleared before the call, so a second tap finds nothing to run; a moved-from
    // std::function is not guaranteed to be empty.
    auto callback = std::move(m_closeCallback);
    m_closeCallback = nullptr;
    if (callback) callback();
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::NewCityDialog);
}
